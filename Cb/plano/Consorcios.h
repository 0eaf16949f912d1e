#pragma once
// The consortia of the two firms, ZRB and Quenor: their definitions ("Edição de Consórcios") and
// the month's distribution of a consortium's expenses into both firms' books ("Distribuição
// contábil dos consórcios"), one entry in each firm's company database, both in one transaction.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TDBEdicao;
class TDBEdicaoPesquisa;
namespace db {
class Connection;
}

namespace ctb {

// 31, 30, or February's 28 or 29 by the Gregorian rule.
int DiasNoMes(int mes, int ano);
// The last day of the date's month.
QDate UltimoDiaDoMes(const QDate &data);

// The account groups whose lines are a consortium's expenses.
const QStringList &PrefixosDasDespesasDoConsorcio();

// The check before a consortium is saved: empty when it may be, else the refusal.
QString VerificarConsorcio(const QString &nome, const QString &ccOrigem, const QString &ccDestino, const QString &contraPartida,
                           const QVariant &percentualZRB, const QVariant &percentualQuenor);

struct TSaldoDoConsorcio {
    QString Conta;
    double Valor = 0; // the month's net, debit positive
};
struct TLinhaDoConsorcio {
    QString Conta, Lado;
    double Valor = 0;
};
// One firm's lines: each account's share of its net on its own side, and the counterpart of the
// shares' sum; every share rounded to cents, so the entry balances.
std::vector<TLinhaDoConsorcio> LinhasDaDistribuicao(const std::vector<TSaldoDoConsorcio> &saldos, double percentual,
                                                    const QString &contraPartida);

// The company databases of the two firms (FirmaDoConsorcio), the connection's first.
struct TFirmasDoConsorcio {
    QString Firma, Banco, OutraFirma, OutroBanco;
};
TFirmasDoConsorcio FirmasDoConsorcio(db::Connection &empresa);

// Distributes the month of `mes` of consortium `id` from the company connection `empresa`; returns
// "Lançamentos gerados: ..." with the two entries' numbers. Both entries and their distribution
// rows are one transaction: nothing is written in either database when it raises.
QString DistribuirConsorcio(db::Connection &empresa, int id, const QDate &mes);

} // namespace ctb

class TEdicaoConsorciosZRB : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoConsorciosZRB(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    void AntesDeGravarRegistro() override;

    TDBChave *edtID = nullptr;
    TDBEdicao *edtNome = nullptr, *edtCCOrigem = nullptr, *edtCCDestino = nullptr, *edtContrapartida = nullptr,
              *edtPercentualZRB = nullptr, *edtPercentualQuenor = nullptr;
    TDBEdicaoPesquisa *cbxCCDestino = nullptr, *cbxContrapartida = nullptr;
    db::Dataset qryCC{QStringLiteral("qryCC")};
    db::Dataset qryContas{QStringLiteral("qryContas")};
};

class TDistribuicaoContabilDosConsorcios : public TJanela {
    Q_OBJECT
public:
    explicit TDistribuicaoContabilDosConsorcios(QWidget *dono = nullptr);
    ~TDistribuicaoContabilDosConsorcios() override;

    void btnGerarClick();

    QLineEdit *edtConsorcio = nullptr, *edtMes = nullptr;
    QComboBox *cbxCCDestino = nullptr;
    QPushButton *btnGerar = nullptr, *btnCancelar = nullptr;
};

void AbrirEdicaoConsorcios(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDistribuicaoContabilDosConsorcios();
