#pragma once
// "Apuração da CPRB": per branch and period the revenue by activity code and rate, the
// adjustments of the contribution and the processes that suspend part of it; the revenue is
// computed from the period's documents when the apuração is first saved or on request.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QPushButton;
class QTabWidget;
class TDBEdicaoPesquisa;
class TDBMemo;
class TwwDBComboBox;

class TEdicaoApuracaoCPRB : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoCPRB(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};
    db::Dataset qryAjustes{QStringLiteral("qryAjustes")};
    db::DataSource dtsAjustes{&qryAjustes};
    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    db::Dataset qryProcessos{QStringLiteral("qryProcessos")};
    db::DataSource dtsProcessos{&qryProcessos};
    QTabWidget *pgcApuracao = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr;
    TGradeEdicao *grdItens = nullptr;
    TGradeEdicao *grdAjustes = nullptr;
    TGradeEdicao *grdProcessos = nullptr;
    TwwDBComboBox *cbxTipoAjuste = nullptr;
    TwwDBComboBox *cbxCodigoAjuste = nullptr;
    TwwDBComboBox *cbxIndicador = nullptr;
    TDBEdicao *edtReceitaTotal = nullptr;
    TDBEdicao *edtSuspensa = nullptr;
    TDBMemo *memInfoComplementar = nullptr;
    QPushButton *lnkRecalcular = nullptr;

    // "Recalcular apuração": asked first; the revenue replaces the items, the adjustments and
    // processes go.
    void Recalcular();
    void Ajustar() override;
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;

protected:
    void AntesDeGravarRegistro() override;

private:
    // The period's revenue into the saved apuração, then the apuração read again.
    void Calcular();
};

namespace fiscal::cprb {
void AbrirEdicaoApuracaoCPRB();
// The lists of the adjustments' kind and code and of the processes' origin ("shown\tstored").
const QStringList &TiposDeAjuste();
const QStringList &CodigosDeAjuste();
const QStringList &IndicadoresDeProcesso();
}
