#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// One parameter of a template: its name, its default text and the values it may take (empty:
// a free value). Defaults with a meaning for the parameter editor: "<Nome>" (a name's
// placeholder), "<ReadOnly>" (not editable), "<Entidade>" (one of the main tables),
// "<Lista de Botão>" and "<Lista de Parâmetro>" (a list of items of that template).
struct TLinhaDoModelo {
    QString Nome;
    QString Padrao;
    QStringList Valores;
};
using TModeloDeParametros = std::vector<TLinhaDoModelo>;

// The parameters a kind of screen modification or routine takes, in order ("Acrescentar
// painel", "Edição", "SQL", "Botão", ...; compared exactly; another kind has none). For
// "Campo editado" on a grid (`controle` a "TwwDBGrid") the grid's lines come too, the previous
// column offered among the grid's other data columns than `campoOuSubtipo`'s field
// ("Tabela.Campo"); for "SQL" the sub-kind "update" leaves out "Tipo". The names of `omitir`
// (a comma text, case kept) are left out.
TModeloDeParametros MontarModeloDeParametros(const QString &tipo, QWidget *controle = nullptr,
                                             const QString &omitir = {}, const QString &campoOuSubtipo = {});
void AcrescentarLinhaAoModelo(TModeloDeParametros &modelo, const QString &linha, const QString &valores = {});
// The template kind of a routine: "SQL", "Pascal", or for "VCL" its Tipo, an "Edição" of a
// standard editing window ("NomeTelaBase" given, or "Classe=TEdicaoBase") being "TEdicaoBase".
// Another language raises.
QString ObterNomeDaModificacao(const QString &linguagem, const QString &tipo, const QString &parametros);
