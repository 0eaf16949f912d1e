/*
 * Provides one grid window for editing small code tables that share the columns Código, Descrição
 * and Status, and seven windows derived from it. Each derived constructor contains no logic: it
 * passes a definition with object name, title, table, grid columns and status heading, and the
 * base constructor builds the grid, the query and the defaults from it. Status is stored as "A" or
 * "I" and shown as a checkbox that means inactive. The free functions at the end create the
 * windows over the main window and show them.
 */
#include "masterdata/treinamento/EdicaoTabelaDeCodigos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "masterdata/ColunaDeMarcacao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoTabelaDeCodigos::TEdicaoTabelaDeCodigos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante,
                                               const TDefinicao &definicao)
    : TEdicaoBase(dono, false, std::move(solicitante)), Tabela(definicao.tabela)
{
    setObjectName(definicao.nome);
    setWindowTitle(definicao.titulo);
    btnOK->hide();

    grdTabela = new TGradeEdicao(this);
    grdTabela->setObjectName(QStringLiteral("grdTabela"));
    grdTabela->setUseDatasetFields(false);
    QStringList colunas;
    // Turns column names into the grid's "field, width, title" entries, keeping the order of the
    // definition. Any name other than Código or Descrição falls into the last branch and becomes
    // the Status column, so a further column would need a branch of its own as well as a place in
    // the query.
    for (const QString &coluna : definicao.colunas) {
        if (coluna == u"Código")
            colunas << QStringLiteral("Código\t10\tCódigo");
        else if (coluna == u"Descrição")
            colunas << QStringLiteral("Descrição\t40\tDescrição");
        else
            colunas << QStringLiteral("Status\t7\t") + definicao.tituloDoStatus;
    }
    grdTabela->setSelected(colunas);
    grdTabela->setDataSource(&dtsTabelaEdicao);
    colStatus = new TColunaDeMarcacao(grdTabela, QStringLiteral("I"), QStringLiteral("A"));
    // The delegate is placed by position, so the definition must list "Status"; indexOf gives -1
    // for a name that is absent. With Código, Descrição, Status the index is 2. Ticking writes "I"
    // and unticking writes "A".
    grdTabela->setItemDelegateForColumn(int(definicao.colunas.indexOf(QStringLiteral("Status"))), colStatus);
    AreaCliente()->addWidget(grdTabela);
    resize(518, 320);

    // A new row is active until ticked; the default alone does not make it a change.
    TabelaEdicao.onNewRecord.set([this](db::Dataset &d) { TabelaEdicaoNewRecord(d); });
    // The query selects the same three columns whatever the grid order, so a definition rearranges
    // the display only. The table name goes into the text unquoted and must therefore be valid SQL
    // as it stands.
    TabelaEdicao.setSql(QStringLiteral("select Código, Descrição, Status from %1 order by Código").arg(Tabela));
    ValoresPadrao.emplace();
    // Has to match the value written by TabelaEdicaoNewRecord; if the two differed, an untouched
    // new row would count as changed.
    ValoresPadrao->insert(QStringLiteral("STATUS"), QStringLiteral("A"));
    TabelaEdicao.open();
    Inicializar();
}

void TEdicaoTabelaDeCodigos::TabelaEdicaoNewRecord(db::Dataset &dataset)
{
    dataset.fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("A"));
}

namespace {

// The usual grid order, shared by six of the seven windows.
const QStringList kCodigoDescricaoStatus{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status")};

}

// The first three texts of the definition are all strings, in the order object name, title, table.
// Swapping two of them would still compile, and a wrong third one would show up only when the
// query opens.
TEdicaoAtividade::TEdicaoAtividade(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(dono, std::move(solicitante),
                             {QStringLiteral("EdicaoAtividade"), QStringLiteral("Tipo de atividade: Edição"),
                              QStringLiteral("Atividade"), kCodigoDescricaoStatus, QStringLiteral("Inativo")})
{
}

// The descriptions kept here begin each entry of the class selector in ConsultaDasTurmasAtivas.
// That query filters on the class's status alone, so marking an area inactive does not take its
// active classes off the list.
TEdicaoEspecializacao::TEdicaoEspecializacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(dono, std::move(solicitante),
                             {QStringLiteral("EdicaoEspecializacao"), QStringLiteral("Área de especialização: Edição "),
                              QStringLiteral("Especialização"), kCodigoDescricaoStatus, QStringLiteral("Inativo")})
{
}

// The only window with the description ahead of the code. Status remains third, so its checkbox is
// still at index 2.
TEdicaoResponsabilidade::TEdicaoResponsabilidade(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(
          dono, std::move(solicitante),
          {QStringLiteral("EdicaoResponsabilidade"),
           QStringLiteral("Faixas de qtde de func. sob respons. direta do aluno: Edição"), QStringLiteral("Responsabilidade"),
           {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Status")}, QStringLiteral("Inativo")})
{
}

// The status heading is "Inativa" here, to agree with "Faixa"; the stored letters are the same as
// in the other windows.
TEdicaoFaixaFuncionario::TEdicaoFaixaFuncionario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(dono, std::move(solicitante),
                             {QStringLiteral("EdicaoFaixaFuncionario"),
                              QStringLiteral("Faixa de qtde de funcionários na organização: Edição"),
                              QStringLiteral("FaixaFuncionários"), kCodigoDescricaoStatus, QStringLiteral("Inativa")})
{
}

TEdicaoSituacaoAtual::TEdicaoSituacaoAtual(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(dono, std::move(solicitante),
                             {QStringLiteral("EdicaoSituacaoAtual"), QStringLiteral("Situação profissional: Edição"),
                              QStringLiteral("SituaçãoAtual"), kCodigoDescricaoStatus, QStringLiteral("Inativo")})
{
}

// The participation list of the class student window reads this table with Status='A', so a form
// ticked as inactive is left out the next time that list is queried.
TEdicaoFormaParticipacao::TEdicaoFormaParticipacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(dono, std::move(solicitante),
                             {QStringLiteral("EdicaoFormaParticipacao"),
                              QStringLiteral("Forma de participação do aluno na turma: Edição"),
                              QStringLiteral("FormaParticipação"), kCodigoDescricaoStatus, QStringLiteral("Inativo")})
{
}

TEdicaoFonte::TEdicaoFonte(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoTabelaDeCodigos(dono, std::move(solicitante),
                             {QStringLiteral("EdicaoFonte"), QStringLiteral("Fonte de informação sobre o curso: Edição"),
                              QStringLiteral("Fonte"), kCodigoDescricaoStatus, QStringLiteral("Inativo")})
{
}

// This and the six functions below follow one pattern: the requester is moved into the new window,
// leaving the caller's pointer empty, and MostrarForm receives the window.
void AbrirEdicaoAtividade(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoAtividade(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoEspecializacao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoEspecializacao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoResponsabilidade(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoResponsabilidade(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoFaixaFuncionario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoFaixaFuncionario(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoSituacaoAtual(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoSituacaoAtual(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoFormaParticipacao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoFormaParticipacao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoFonte(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoFonte(ui::mainWindow(), std::move(solicitante)));
}
