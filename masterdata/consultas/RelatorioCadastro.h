#pragma once
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "masterdata/consultas/RelatorioCadastroBase.h"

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
// or as labels, optionally of one class only, each kind with its own options.
class TRelatorioCadastro : public TRelatorioCadastroBase {
    Q_OBJECT
public:
    TRelatorioCadastro(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});

    void CamposBeforeOpen();

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void MostrarRelatorioCadastro(const QString &tipo, std::unique_ptr<TSolicitante> solicitante = {});
