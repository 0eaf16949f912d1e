#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

// "Ficha cadastral do aluno: Visualização": the student sheet's data. The main query Aluno
// (one row per student, with his registration and the descriptions of his codes) is the band
// the report walks; five details follow it by the parameter Aluno: professional situations,
// job functions, schooling, sources of knowledge of the course and classes.
class TRelatorioAlunoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioAlunoVisualizacao(QWidget *dono = nullptr);
    ~TRelatorioAlunoVisualizacao() override;
    db::Dataset Aluno{QStringLiteral("Aluno")};
    db::Dataset SituacaoDoAluno{QStringLiteral("SituacaoDoAluno")};
    db::Dataset Funcoes{QStringLiteral("Funcoes")};
    db::Dataset FormacaoAcademica{QStringLiteral("FormacaoAcademica")};
    db::Dataset FontesDeConhecimento{QStringLiteral("FontesDeConhecimento")};
    db::Dataset AlunosDaTurma{QStringLiteral("AlunosDaTurma")};
    db::DataSource dtsAluno;
    // The five details, in the order they open.
    QList<db::Dataset *> Detalhes() { return {&SituacaoDoAluno, &Funcoes, &FormacaoAcademica, &FontesDeConhecimento, &AlunosDaTurma}; }
};

// "Ficha de aluno": the options window of the student sheet.
class TRelatorioAluno : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioAluno(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // The sheet has no title: every title element ticked off, the title text empty.
    void PrepararTelaDeVisualizacao() override;
    // The main query, then the five details; closing closes all six.
    void AbrirDataSets() override;
    void FecharDataSets() override;
};

// The student sheet's main query, with its final "/*WHERE*/".
QString ComandoDaFichaDeAluno();

void AbrirRelatorioAluno(std::unique_ptr<TSolicitante> solicitante = {});
