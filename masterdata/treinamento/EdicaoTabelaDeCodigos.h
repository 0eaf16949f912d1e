#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TColunaDeMarcacao;
class TGradeEdicao;

// The editors of the small code tables (Código, Descrição, Status): the whole table, ordered
// by its code, typed, changed and deleted in one grid. Status is a check box: ticked stores
// 'I' (inactive), unticked 'A'.
class TEdicaoTabelaDeCodigos : public TEdicaoBase {
    Q_OBJECT
public:
    struct TDefinicao {
        QString nome;            // the window's component name
        QString titulo;
        QString tabela;
        QStringList colunas;     // the grid's columns, in order, of Código, Descrição, Status
        QString tituloDoStatus;  // "Inativo", "Inativa"
    };

    TEdicaoTabelaDeCodigos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const TDefinicao &definicao);

    TGradeEdicao *grdTabela = nullptr;
    TColunaDeMarcacao *colStatus = nullptr;
    const QString Tabela;

private:
    void TabelaEdicaoNewRecord(db::Dataset &dataset);
};

// One class per table, as the menu, the routines and the stored placements know them.
class TEdicaoAtividade : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoAtividade(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};
class TEdicaoEspecializacao : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoEspecializacao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};
class TEdicaoResponsabilidade : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoResponsabilidade(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};
class TEdicaoFaixaFuncionario : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoFaixaFuncionario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};
class TEdicaoSituacaoAtual : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoSituacaoAtual(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};
class TEdicaoFormaParticipacao : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoFormaParticipacao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};
class TEdicaoFonte : public TEdicaoTabelaDeCodigos {
    Q_OBJECT
public:
    explicit TEdicaoFonte(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirEdicaoAtividade(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoEspecializacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoResponsabilidade(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoFaixaFuncionario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoSituacaoAtual(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoFormaParticipacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoFonte(std::unique_ptr<TSolicitante> solicitante = {});
