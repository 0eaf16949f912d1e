//@ error Runtime 22:13 Objeto já foi liberado
//> 3 itens: banana
//> "um item",dois,tres
//> valor: 42 | nome: chave
//> ordenada: a b c
var l, o: TStringList; i: integer; s: string;
begin
  l := TStringList.Create;
  l.Add('maçã'); l.Add('banana'); l.Add('cereja');
  WriteLn(IntToStr(l.Count) + ' itens: ' + l[1]);
  l.CommaText := '"um item",dois,tres';
  WriteLn(l.CommaText);
  l.Clear;
  l.Values['chave'] := '42';
  WriteLn('valor: ' + l.Values['chave'] + ' | nome: ' + l.Names[0]);
  o := TStringList.Create;
  o.Sorted := True;
  o.Add('c'); o.Add('a'); o.Add('b');
  s := ''; for i := 0 to o.Count - 1 do s := s + ' ' + o.Strings[i];
  WriteLn('ordenada:' + s); o.Free;
  l.Free;
  WriteLn(l.Text);
end.
