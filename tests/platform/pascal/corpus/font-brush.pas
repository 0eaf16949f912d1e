//> negrito: True itálico: False
//> cor: 255 255
var f: TFont; b: TBrush;
begin
  f := TFont.Create;
  f.Style := [fsBold];
  WriteLn('negrito: ' + BoolToStr(fsBold in f.Style, True) + ' itálico: ' + BoolToStr(fsItalic in f.Style, True));
  b := TBrush.Create;
  b.Color := clRed;
  f.Color := RGB(255, 0, 0);
  WriteLn('cor: ' + IntToStr(b.Color) + ' ' + IntToStr(f.Color));
end.
