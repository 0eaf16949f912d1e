#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

// The data form of the birthdays list: the registrations whose birthday lies between DataIni
// and DataFim; its line 9 "/*Linha 9*/" the restriction to the class CLASSE, set or emptied by
// the options window; Classe follows Cadastro with the registration's classes.
class TRelatorioCadastroAniversariosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioCadastroAniversariosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Cadastro{QStringLiteral("Cadastro")};
    db::Dataset Classe{QStringLiteral("Classe")};
};

// "Relatório - Aniversários" and "Etiqueta - Aniversários": the registrations whose birthday
// falls in a period, optionally of one class only, as a list ("Relatorio") or as labels (any
// other kind). Each kind keeps its own options.
class TRelatorioCadastroAniversarios : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioCadastroAniversarios(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});

    QString Tipo;
    QCheckBox *cbxFiltraClasse = nullptr; // "Mostrar apenas esta classe :"
    QComboBox *edtClasse = nullptr;       // the classes of the general database
    QDateEdit *edtDataIni = nullptr;      // "De:"
    QDateEdit *edtDataFim = nullptr;      // "Até:"
    QStringList Info;                     // "Classe=<class>"
    // The class box, the class and the period, under "Software\QVR\Geral\<window name>".
    settings::FormStorage MemoriaLocal;

    void cbxFiltraClasseClick();
    void edtClasseChange();
    void CamposBeforeOpen();
    void MemoriaLocalRestorePlacement();
    void GravarMemorias() override;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;

private:
    db::Dataset *CadastroDaTela();
};

// The window of a kind over the main window, with the options last chosen for that kind.
void MostrarRelatorioCadastroAniversarios(const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});
