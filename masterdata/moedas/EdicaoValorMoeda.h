#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QDate>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBDataHora;
class TDBEdicao;
class TGradeEdicao;
class QButtonGroup;
class QGroupBox;

// The values of a currency typed one date after another: the window keeps a new value row
// open on a suggested date, and a second page corrects or deletes the values already stored.
class TEdicaoValorMoeda : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoValorMoeda(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoValorMoeda() override;

    // "Sugerir data ?"
    enum TSugestao { sgPermitirAlteracao = 0, sgNaoPermitirAlteracao = 1, sgNaoSugerir = 2 };

    db::Dataset Lcba4{QStringLiteral("Lcba4")};
    db::DataSource dstLcba4{&Lcba4};
    db::Dataset Feriados{QStringLiteral("Feriados")};
    db::Dataset qryUltimaData{QStringLiteral("qryUltimaData")};
    db::Dataset qryAltera{QStringLiteral("qryAltera")};
    db::DataSource dtsAltera{&qryAltera};

    QLabel *lblMoeda = nullptr;
    QLineEdit *edtMoeda = nullptr;
    QComboBox *cbxMoeda = nullptr;
    QTabWidget *pgcOP = nullptr;
    QWidget *tbsInclusao = nullptr;
    QWidget *tbsAlteracao = nullptr;
    QWidget *tbsOpcoes = nullptr;
    QLabel *lblData = nullptr;
    TDBDataHora *edtData = nullptr;
    QLabel *lblValor = nullptr;
    TDBEdicao *edtValor = nullptr;
    TGradeEdicao *grdAltera = nullptr;
    QGroupBox *rgpDIncluirData = nullptr;
    QButtonGroup *grpDIncluirData = nullptr;
    QCheckBox *cbxSoDiasUteis = nullptr;

    QString MoedaAtual;
    bool ValorDiario = true;
    QDate DataFechamento;   // invalid: none
    QDate UltimaData;       // invalid: the currency has no value yet

    TSugestao Sugestao() const;
    void DefinirSugestao(TSugestao sugestao);
    bool SoDiasUteis() const;

    void SelecionarMoeda();
    QDate SugerirData();
    bool EhFeriado(const QDate &data) const;

    void AtualizarControles() override;
    bool PodeGravar() override;
    void AntesDeGravarRegistro() override;
    void AposIncluir() override;

    void TabelaEdicaoAfterInsert(db::Dataset &dataset);
    void TabelaEdicaoBeforePost(db::Dataset &dataset);
    void TabelaEdicaoAfterOpen(db::Dataset &dataset);
    void TabelaEdicaoA05_DATMOEValidate(db::Field &campo);
    void qryAlteraAfterOpen(db::Dataset &dataset);
    void qryAlteraBeforeDelete(db::Dataset &dataset);
    void qryAlteraA05_VALDIAValidate(db::Field &campo);
    void dstLcba4DataChange(db::Field *campo);
    // The code typed or the description chosen picks the currency row.
    void EscolherMoeda(const QString &codigo);

protected:
    void FormCloseQuery(bool &podeFechar) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void VerificarPeriodoConferido(const QDate &data) const;
    void MostrarMoeda();
    void GravarAlteracaoDaGrade();
    void CarregarFeriados();

    QSet<QDate> feriados_;
    QSet<int> feriadosFixos_;   // month * 100 + day
    bool atualizando_ = false;
    bool selecionando_ = false;
};

void AbrirEdicaoValorMoeda(std::unique_ptr<TSolicitante> solicitante = {});
