//> um
//> dois a cinco
//> seis ou oito
//> outro
//> vogal
//> consoante
//> nome conhecido
const Limite = 5;
procedure Classificar(n: integer);
begin
  case n of
    1: WriteLn('um');
    2..Limite: WriteLn('dois a cinco');
    6, 8: WriteLn('seis ou oito');
  else
    WriteLn('outro');
  end;
end;
var c: string;
begin
  Classificar(1);
  Classificar(4);
  Classificar(8);
  Classificar(7);
  c := 'e';
  case c of
    'a', 'e', 'i', 'o', 'u': WriteLn('vogal');
    'b'..'z': WriteLn('consoante');
  end;
  c := 'x';
  case c of
    'a', 'e': WriteLn('vogal');
    'b'..'z': WriteLn('consoante');
  end;
  case 'Ana' of
    'Ana': WriteLn('nome conhecido');
  end;
end.
