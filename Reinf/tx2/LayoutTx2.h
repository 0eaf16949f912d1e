#pragma once
// The EFD-Reinf events as TX2 texts: each layout is data, {line as written with its leading
// blanks, the value that follows it}, and one writer makes the text of any of them.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace reinf {

struct LinhaTx2 {
    const char *Texto;               // as written: its leading blanks, the name, the number and "="
    const char *Fonte = nullptr;     // the value written after it; none writes the text alone
    const char *Condicao = nullptr;  // "x": written only when x has a value; "!x": only when it has none
    const char *Grupo = nullptr;     // the line is repeated, with the run of lines of the same group, per row of it
};

enum class EventoTx2 { R1000Inclusao, R1000Alteracao, R1000Exclusao, R2010, R2020, R2098, R2099, R4020, R4099Fecha, R4099Reabre };

struct LayoutTx2 {
    EventoTx2 Evento;
    const char *Nome;
    std::span<const LinhaTx2> Linhas;
};

// The four lines every text opens with.
std::span<const LinhaTx2> CabecalhoTx2();
// The version of the service's manual the texts are written in ("versaomanual=" of the header).
QString VersaoDoManual();
const LayoutTx2 &Layout(EventoTx2 evento);
std::span<const LayoutTx2> Layouts();

using LinhaDeValores = QHash<QString, QString>;
struct ValoresTx2 {
    LinhaDeValores Campos;                       // the event's own values (the header's too)
    QHash<QString, QList<LinhaDeValores>> Grupos; // the rows of each repeated group
};

// The lines of the text: the header, then the event's lines; a value missing is empty.
QStringList LinhasTx2(const LayoutTx2 &layout, const ValoresTx2 &valores);
// The text as it is sent: every line, the last one too, ended by CR LF, in Windows-1252.
QByteArray TextoTx2(const QStringList &linhas);

// Amounts as the service reads them: two places, a decimal comma, no thousands separator.
QString ValorTx2(double valor);
QString PeriodoTx2(int ano, int mes);

}
