#pragma once
// "Consulta Documentos Fiscais Emitidos por Terceiros": the NF-e issued to one branch as the
// national distribution delivers them, one row per NSU with its state as a colour, and from the
// row the manifestation, the fetch, the saving and the import of the full NF-e. The steps are the
// widgetless ones of this module; the desk shows their lines and keeps the list on its row.
#include "dfe/balcao/EstadosDoDFe.h"
#include "dfe/distribuicao/DistribuicaoDFe.h"
#include "nfe/balcao/BalcaoDoLote.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSolicitante;

#include <functional>

namespace dfe {

class TBuscaDFe : public nfe::TBalcaoDoLote {
    Q_OBJECT
public:
    explicit TBuscaDFe(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});
    ~TBuscaDFe() override;

    void AtualizarControles() override;
    void edtFilialExit();
    void lblCertificadoClick();
    void cbxProxyClick();
    void cbxUltNSUClick();
    void btnPesquisarDFeClick();
    void btnBuscaResultadoClick();
    void btnCienciaClick();
    void btnDesconhecimentoClick();
    void btnChecarCienciaClick();
    void btnBuscarNFeClick();
    void btnSalvarClick();
    void btnImportarClick();
    void rdbTipoClick();

    // The current row as the rule reads it, and the widget of each action.
    LinhaDoDFe LinhaSelecionada() const;
    // The grid's row `linha` (from 0) as the colours read it, from the values the grid shows.
    LinhaDoDFe LinhaDaGrade(int linha) const;
    QWidget *WidgetDaAcao(AcaoDoDFe a) const;

    QComboBox *cbxFilial = nullptr;
    QLabel *lblCertificado = nullptr, *lblHomologacao = nullptr;
    QLineEdit *edtCertificado = nullptr, *edtUltNSU = nullptr, *edtLocal = nullptr;
    QCheckBox *cbxProxy = nullptr, *cbxNaoLancadas = nullptr, *cbxSemCiencia = nullptr, *cbxNaoCanceladas = nullptr, *cbx90Dias = nullptr,
              *cbxUltNSU = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnBuscaResultado = nullptr, *btnDesconhecimento = nullptr, *btnCiencia = nullptr,
                *btnChecarCiencia = nullptr, *btnBuscarNFe = nullptr, *btnSalvar = nullptr, *btnImportar = nullptr, *btnFechar = nullptr;
    QGroupBox *rdbTipo = nullptr;
    QButtonGroup *grpTipo = nullptr;
    QComboBox *cbxLocal = nullptr, *edtAplicacao = nullptr;
    QWidget *pnlImportacao = nullptr;

protected:
    QString SqlDaLista(const QString &condicao, const QString &ordem) const override;
    QString OrdemDaLista(const QString &coluna) const override;
    void ParametrosDaLista(db::Dataset &lista, bool vazia) override;
    QStringList ChaveDaLinha() const override { return {QStringLiteral("NSU")}; }
    QString NomeDasOpcoes() const override { return QStringLiteral("BuscaDFe"); }
    QString TituloDaListagem() const override;
    void AoRestaurarFilial() override;
    void FormClose(TAcaoFechamento &acao) override;

private:
    // The branch as the steps read it; raises for a branch not chosen or not found.
    FilialDFe Filial() const;
    // The component with the branch's certificate, opened with its password for this step.
    ServicoDFe Servico() const;
    void CarregarFiliais();
    void CarregarLocais();
    void CarregarFilial();
    void Manifestar(int tpEvento);
    // Runs a row's step; its error goes into the result box.
    void NoResultado(const std::function<void()> &passo);
    QString condicoes_; // the filter lines of the last "Pesquisar"
    QString proxyEndereco_, proxyUsuario_, proxySenha_;
};

// Opens a new desk owned by the main window, as the menu item does.
void AbrirBuscaDFe(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace dfe
