//@ value Integer 120
//> troca: 2 1
//> const: 10
//> out: 7
//> padrão: 5 e 3
//> aninhada: 6
//> nome da função: 9
//> exit com valor: 4
procedure Trocar(var a, b: integer);
var t: integer;
begin
  t := a; a := b; b := t;
end;

function Dobro(const x: integer): integer;
begin
  Result := x * 2;
end;

procedure Preencher(out v: integer);
begin
  v := 7;
end;

function Somar(a: integer; b: integer = 3): string;
begin
  Result := IntToStr(a) + ' e ' + IntToStr(b);
end;

function Externa(n: integer): integer;
var acumulado: integer;
  procedure Acumular(k: integer);
  begin
    acumulado := acumulado + k;
  end;
begin
  acumulado := 0;
  Acumular(n);
  Acumular(n * 2);
  Result := acumulado;
end;

function Quadrado(n: integer): integer;
begin
  Quadrado := n * n;
end;

function Primeiro(n: integer): integer;
begin
  if n > 3 then Exit(n);
  Result := -1;
end;

function Fatorial(n: integer): integer;
begin
  if n <= 1 then Result := 1 else Result := n * Fatorial(n - 1);
end;

var x, y, z: integer;
begin
  x := 1; y := 2;
  Trocar(x, y);
  WriteLn('troca: ' + IntToStr(x) + ' ' + IntToStr(y));
  WriteLn('const: ' + IntToStr(Dobro(5)));
  Preencher(z);
  WriteLn('out: ' + IntToStr(z));
  WriteLn('padrão: ' + Somar(5));
  WriteLn('aninhada: ' + IntToStr(Externa(2)));
  WriteLn('nome da função: ' + IntToStr(Quadrado(3)));
  WriteLn('exit com valor: ' + IntToStr(Primeiro(4)));
  Result := Fatorial(5);
end.
