#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace ui {
class DatasetGrid;
}

// The one grid window that browses a table or a query, searches, filters and orders it and
// picks a row. It keeps the statement it was given and rewrites it (ReescritaConsulta.h);
// what the operator types reaches the database only as a parameter.
class TConsultaTabela : public TJanela {
    Q_OBJECT
public:
    // Designed descendants: they set ptrPesquisa and call Inicializar.
    explicit TConsultaTabela(QWidget *dono, bool iniciar = true, std::unique_ptr<TSolicitante> solicitante = {});
    // Over a statement; `parametros` are bound to its parameters of those names at every
    // opening.
    TConsultaTabela(QWidget *dono, bool iniciar, const QString &comando, const QString &titulo,
                    const QVariantMap &parametros = {});
    // The record picker over a dataset the caller has opened: shown modally by the caller,
    // it ends with ModalResult::Ok while `dataset` stands on the chosen row. The caller
    // owns (and deletes) the window.
    static std::unique_ptr<TConsultaTabela> LocalizaTabela(QWidget *dono, bool iniciar, db::Dataset &dataset,
                                                           const QString &caminho = {});
    ~TConsultaTabela() override;

    virtual void Inicializar();
    virtual void ExecutarBusca();
    virtual QString AplicarLimite(const QString &comando);

    void AplicarOrdem();
    void AplicarLimiteDaCaixa();       // the row-limit box changed
    void IrParaOFinal();
    void AplicarFiltro();              // TextoDoFiltro as it stands
    void EscolherRegistro();           // OK
    void IncluirRegistro();
    void Configurar();

    // Whether the window was opened for a calling control (a search) or not (a browse).
    bool TemControleSolicitante() const;

    QString CaminhoDaMemoria;
    QString NomeDaView;
    QString CampoBuscado;
    QString NomeCampoOrdem;
    bool Pronto = false;
    db::Dataset *DataSetExterno = nullptr;
    QString TituloDaJanela;
    QString ComandoSQL;
    bool AbertaPorSQL = false;
    db::Dataset *ptrPesquisa = nullptr;
    db::Field *CampoOrdem = nullptr;
    bool BotoesAjustados = false;
    QString ComandoBase;
    QString TextoDoFiltro;
    int LimiteAtual = -1;
    // "View", "TituloDaView", "OrdemDaView", "CampoBuscadoNaView".
    QStringList Info;

    db::Dataset tblBase;
    db::DataSource dtsBase;
    ui::DatasetGrid *grdBase = nullptr;
    QPushButton *btnDoGridBase = nullptr;
    QWidget *pnlSuperior = nullptr;
    QLabel *lblIrPara = nullptr;
    QLineEdit *edtValor = nullptr;
    QLabel *lblEm = nullptr;
    QComboBox *cbxCampoDaOrdem = nullptr;
    QCheckBox *cbxIrPara = nullptr;
    QLabel *lblLimite = nullptr;
    QSpinBox *edtLimite = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QLabel *lblIrParaFinal = nullptr;
    QWidget *pnlInferior = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnConfigurar = nullptr;

protected:
    // Saved views: applies the view named NomeDaView; false falls back to the window's own
    // statement.
    virtual bool AplicarViewSalva();
    // The calling control's value for the search box.
    virtual QString TextoDoControleSolicitante() const;
    // Settings live under CaminhoDaMemoria, not under the window's name.
    void MemoriaBeforeRestorePlacement() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontarTela();
    void BuscarPeloTexto();
    // False, with the refused character named and taken out of the box, when the typed text
    // holds a control character.
    bool TextoPesquisavel();
    void PosicionarNoFiltro();
    QString ValorDoInfo(const QString &nome) const;
    void DefinirCampoOrdemPeloNome();

    bool atualizandoLimite_ = false;
    bool modificado_ = false;
    QString legendaProjetada_;
};

// Opens the lookup over a statement as an MDI child or modally; an error is shown and goes
// no further.
void AbrirConsultaSQL(const QString &titulo, const QString &comando, const QVariantMap &parametros = {});

// The record picker of the record editors: runs LocalizaTabela modally over the caller's
// open dataset and tells whether a row was chosen (the dataset then stands on it).
bool LocalizarRegistro(QWidget *dono, db::Dataset &dataset, const QString &caminho = {});

// The filter dialog registers itself here: it edits `texto` over the dataset's fields and
// answers true on OK.
using TDialogoDeFiltro = std::function<bool(QWidget *dono, QString &texto, db::Dataset &dataset)>;
TDialogoDeFiltro DefinirDialogoDeFiltro(TDialogoDeFiltro dialogo);

// The saved views register themselves here: `aplicar` runs the view the window names
// (AplicarViewSalva), `configurar` is the "Configurar..." button. Returns the ones replaced.
struct TViewsDaConsulta {
    std::function<bool(TConsultaTabela &janela)> aplicar;
    std::function<void(TConsultaTabela &janela)> configurar;
};
TViewsDaConsulta DefinirViewsDaConsulta(TViewsDaConsulta views);
