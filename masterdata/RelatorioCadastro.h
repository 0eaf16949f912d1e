#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

class QCheckBox;
class QComboBox;

// The data form of the general register listing: the registrations in Cadastro, their line
// 22 "/*Linha 22*/" the restriction to the class in CLASSE, blanked by the options window when
// no class is chosen; Classe follows Cadastro with the registration's classes.
class TRelatorioCadastroVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioCadastroVisualizacao(QWidget *dono = nullptr);
    db::Dataset Cadastro{QStringLiteral("Cadastro")};
    db::Dataset Classe{QStringLiteral("Classe")};
};

// "Relatório - Cadastro geral" and "Etiqueta - Cadastro geral": the general register as a list
// ("Relatorio") or as labels (any other kind), optionally of one class only. Each kind keeps
// its own options.
class TRelatorioCadastro : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioCadastro(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});

    QString Tipo;
    QCheckBox *cbxFiltraClasse = nullptr;   // "Mostrar apenas esta classe :"
    QComboBox *edtClasse = nullptr;         // the classes of the general database
    QStringList Info;                        // "Classe=<class>"
    // The class box and the chosen class, under "Software\QVR\Geral\<window name>" of the
    // current user, shared by every system and company database.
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
};

void MostrarRelatorioCadastro(const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});
