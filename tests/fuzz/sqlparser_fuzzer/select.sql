select distinct on (a) t.*, count(*) filter (where b) over w as n, cast(c as double precision), d::int[] [e f],
  case when g is not null then 'O''B' else E'\n' end, $q$;$q$, x'0A', -1.5e3 collate nocase -- note
from s.t "u" natural left join (select 1) v(x) using (k), lateral f(1) with ordinality
where a not between ? and :b or c in (1, 2) and not exists (values (1)) and d not like 'x' escape '!'
  and e >= all (table t) and f > date '2020-01-01' - interval '1' day /* note */
group by grouping sets ((a), ()) having max(a) > 1 window w as (order by a)
order by 1 desc nulls last, b using > limit 1 offset 2 fetch first 3 rows only for update
