with recursive n(i) as not materialized ((select 1) union all select {d '2020-01-01'} from n indexed by i) select * from n;
