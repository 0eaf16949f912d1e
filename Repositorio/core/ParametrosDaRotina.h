#pragma once
#include "platform/db/FieldType.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The parameter texts that routines and windows pass around: name=value lines, comma texts,
// and matrices of name~type~value rows ("A~Numérico~1,5|B~Data~01/01/2024") with numbers and
// dates in the system's Brazilian form, whatever the workstation's regional settings.

// The value of a name=value line when its name is `nome` (case ignored).
bool ValorDaLinha(const QString &linha, const QString &nome, QString &valor);
// The value of the first line `nome` of a field definition (case ignored); empty when missing.
QString ValorDaDefinicao(const QStringList &definicao, const QString &nome);
// The integer value of the line `nome` of a field definition; 0 when missing or not a number.
int InteiroDaDefinicao(const QStringList &definicao, const QString &nome);

// The script declaration of a routine's parameter list: name=double for "Numérico",
// name=datetime for "Data", name=String otherwise, joined by ","; empty for an empty list. A
// row without three columns raises.
QString MontarDeclaracaoDosParametros(const QString &definicao);
// The row `nome` (ignoring case) of a matrix: its value as a number ("Numérico"), a date and
// time ("Data") or the text. False when no row has the name; a row before it without three
// columns raises.
bool LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor);

// "B" blob, "C" string, "D" date and time, "N" float or integer, "I"/"S" integer, "T" memo.
db::FieldType ObterTipoDeCampoPorLetra(const QString &letra, int tamanho, int decimais);
// "C" string, "I" integer, "N" float, "D" date and time, "B" blob, "T" memo; empty for others.
QString ObterLetraDoTipoDeCampo(db::FieldType tipo);
// The name before its first "_": "ImagemSelecao_1" -> "ImagemSelecao".
QString ObterNomeBase(const QString &nome);
// For each line of `origem` that has a name, the value of that name in `destino` (case
// ignored) becomes the line's value: added when missing, its line removed when empty.
void CopiarMatrizDeParametros(const QStringList &origem, QStringList &destino);
// The name and the value of the first item of a comma text ("Nome=Valor com espaço" gives
// "Valor"; in double quotes the whole item). An empty text holds no item and raises.
void SepararNomeValor(const QString &texto, QString &nome, QString &valor);
// The rows of a parameter matrix, each as the comma text of its columns.
QStringList SepararLinhasDeParametros(const QString &matriz);
// The value of the parameter `nome`: from the name=value lines of `lista` (a plain entry
// first, then its matrix "Parâmetros"), else from the string arguments from `primeiro` to
// `quantidade` - 1 that read as name=value; empty when none has it.
QString ObterValorDoParametro(const QString &nome, const QVariantList &argumentos, int quantidade, int primeiro,
                              const QStringList *lista = nullptr);
