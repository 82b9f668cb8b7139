create temp trigger g after insert on t begin delete from u; end; rollback to s
