//@ error Syntax 2:11 A rotina 'Grande' tem mais de 32 parâmetros
procedure Grande(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33: integer);
begin
end;
begin
end.
