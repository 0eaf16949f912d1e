#pragma once
// What every tyre window shares: the six situations and the writing of one movement.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>

namespace db {
class Connection;
}

// A situation of a tyre and how the board and the movement dialog show it.
struct TSituacaoDePneu {
    const char *situacao;   // stored in PNEU.Situação and PneuHis.Operação
    const char *botao;      // component of the board's button (empty: none)
    const char *legenda;    // the button's caption
    const char *titulo;     // title above the board's grid
    const char *imagem;     // picture of the situation (empty: none)
};
const std::array<TSituacaoDePneu, 6> &SituacoesDePneu();
const TSituacaoDePneu *SituacaoDePneu(const QString &situacao);

// A position whose code begins with "ST" is a spare.
inline bool EhEstepe(const QString &posicao) { return posicao.startsWith(QLatin1String("ST"), Qt::CaseInsensitive); }

// The value of the line name=value of a hint (lines apart by CR LF); empty when there is none.
QString ObterValorDica(const QString &dica, const QString &nome);

// The life that follows a completed retreading: the retread number (the first character of the
// state as a digit, 0 otherwise) plus one, up to 9; empty when the number is already 9.
QString EstadoAposRecapagem(const QString &estado);

// One movement as the dialog confirms it.
struct TMovimentoDePneu {
    int pneu = 0;                  // the moving tyre
    int pneuDestino = 0;           // the mounted tyre it replaces, or 0
    QString situacao;              // the situation it goes to when not onto a wheel position
    int veiculo = 0;               // the vehicle of the wheel position it is mounted on, or 0
    QString posicao, eixo;
    QDateTime data;
    QString historico;
    QVariant sulco, sulcoDestino;  // tread depths measured (null: not measured)
    QString borracha, desenho;     // the new tread of a tyre back from retreading
    double medidor = 0;            // the origin meter typed, for the replaced tyre's row
};

// Writes the movement in one transaction of its own on `conexao`: the moving tyre's register row
// and its history row and, for a replacement, the replaced tyre back in stock with its row. A
// mounting is a conditional update of a tyre on no vehicle, so of two workstations mounting on one
// position one wins and the other is told and writes nothing. Raises EErro, leaving the database
// as it was. Answers the moving tyre's new history row.
int GravarMovimentacaoPneu(db::Connection &conexao, const TMovimentoDePneu &movimento);
