#pragma once
#include "mainwindow/servicos/OpcoesBase.h"

#include <QPointer>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TOpcoesSF;

// One module page of the options window. Montar builds its controls and opens its tables
// (registered with RegistrarTabela so the apply posts them in its transaction); what it
// raises is listed under "Erros" and hides only that page.
class TPaginaDeOpcoes {
public:
    virtual ~TPaginaDeOpcoes() = default;
    virtual QString Titulo() const = 0;
    virtual QString Nome() const = 0;
    virtual void Montar(TOpcoesSF &janela, QWidget *pagina) = 0;
    // The enabling rules of the page's controls.
    virtual void Ajustar(TOpcoesSF &janela) { (void)janela; }
    // Inside the apply's transaction, after the tables were posted.
    virtual void AplicarNoBanco(TOpcoesSF &janela) { (void)janela; }
    // After the commit.
    virtual void GravarRegistro(TOpcoesSF &janela) { (void)janela; }
};

// The program's options window: the base with one page per module. The base's "Sistema" is
// the finance page, captioned "Financeiro".
class TOpcoesSF : public TOpcoesBase {
    Q_OBJECT
public:
    explicit TOpcoesSF(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TOpcoesSF() override;

    // The enabling rules of every page.
    void AjustarComponente();
    // The page widget of a module page by its name; null when it was not built.
    QWidget *Pagina(const QString &nome) const;

    // The one-row parameter tables of the modules (PEMPRESA is the base's).
    db::Dataset tblParFN{QStringLiteral("tblParFN")};
    db::DataSource dtsParFN;
    db::Dataset tblParHis{QStringLiteral("tblParHis")};
    db::DataSource dtsParHis;
    db::Dataset tblParImg{QStringLiteral("tblParImg")};
    db::DataSource dtsParImg;
    db::Dataset tblParFrota{QStringLiteral("tblParFrota")};
    db::DataSource dtsParFrota;
    db::Dataset tblParTS{QStringLiteral("tblParTS")};
    db::DataSource dtsParTS;
    db::Dataset tblParAmpi{QStringLiteral("tblParAmpi")};
    db::DataSource dtsParAmpi;

    // Page "Usuário": this workstation's next note numbers and notices.
    QSpinBox *speNumeroNotaFiscal = nullptr;
    QSpinBox *speNumeroNFE = nullptr;
    QCheckBox *chkAviso1 = nullptr;
    QCheckBox *chkAvisoSeparados = nullptr;
    // Page "Empresa" and "Máscaras": what this program adds to the base's.
    TDBCaixaMarcacao *chkModeloPorUsuario = nullptr;
    TDBEdicao *edtEmail = nullptr;
    TDBCaixaMarcacao *chkPermiteCNPJCPFDuplicado = nullptr;
    TDBEdicao *edtMascRegiao = nullptr;
    QGroupBox *grpMascarasManutencao = nullptr;
    TDBEdicao *edtMascServico = nullptr;
    TDBEdicao *edtMascGrupoEquipamento = nullptr;
    // The main window's background picture (Parimg) with "Buscar..." and "Remover" on its menu.
    QLabel *lblFundo = nullptr;
    QLabel *imgFundo = nullptr;
    QComboBox *cbxModoFundo = nullptr;
    QAction *mniBuscarFundo = nullptr;
    QAction *mniRemoverFundo = nullptr;
    void BuscarFundo();
    void RemoverFundo();

protected:
    void AplicarNoBanco() override;
    void AposGravar() override;
    void GravarRegistro() override;

private:
    void MontarPaginaUsuarioSF();
    void MontarFundo();
    void MontarEmpresaEMascarasSF();
    void MostrarFundo();
    void AbrirTabelasDosModulos();
    void MontarPaginas();
    bool numerosLidos_ = false;
    bool fundoAlterado_ = false;
    struct TPaginaMontada {
        std::unique_ptr<TPaginaDeOpcoes> pagina;
        QWidget *widget;
    };
    std::vector<TPaginaMontada> paginas_;
};

// The module pages in the order they appear; the finance page first ("Sistema").
std::vector<std::unique_ptr<TPaginaDeOpcoes>> CriarPaginasDeOpcoes();

// The open options window, null when none.
TOpcoesSF *JanelaDeOpcoes();

// "O&pções...": the lookup module (its failure is shown and does not stop), the window run
// modally, then the menu items that depend on the company's options.
void AbrirOpcoesSF(std::unique_ptr<TSolicitante> solicitante);
// The items that follow the company's options, after the window closed.
void AjustarItensDasOpcoes();
