unit Texto;
uses Util;

function Enfeitar(s: string): string;
begin
  Result := '<' + s + IntToStr(Triplo(1)) + '>';
end;
end.
