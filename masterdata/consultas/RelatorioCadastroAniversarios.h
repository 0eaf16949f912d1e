#pragma once
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "masterdata/consultas/RelatorioCadastroBase.h"

class QDateEdit;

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
class TRelatorioCadastroAniversarios : public TRelatorioCadastroBase {
    Q_OBJECT
public:
    TRelatorioCadastroAniversarios(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni = nullptr; // "De:"
    QDateEdit *edtDataFim = nullptr; // "Até:"
    // MemoriaLocal keeps the period too.

    void CamposBeforeOpen();

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;

private:
    db::Dataset *CadastroDaTela();
};

// The window of a kind over the main window, with the options last chosen for that kind.
void MostrarRelatorioCadastroAniversarios(const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});
