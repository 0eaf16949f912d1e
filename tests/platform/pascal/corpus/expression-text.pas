//@ value String Total: 10
'Total: ' + IntToStr(Length('abcde') * 2)
