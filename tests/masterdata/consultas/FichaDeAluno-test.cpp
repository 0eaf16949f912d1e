// The student sheet opened from the main window's menu and previewed for a student of a
// class.
#include "Consultas.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "masterdata/treinamento/RelatorioAluno.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

using testsupport::textos;

// Uses the window and connections of the base class but its own people: the customers and
// suppliers are not loaded, so the only students are the two added here.
class FichaDeAluno : public Consultas {
protected:
    // Ana (101) studies in class T01 of area E2, paid in part by the foundation 900; Bruno (102)
    // is a student without classes.
    void alunos()
    {
        geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, DATNASC, ENDERECO, CIDADE, ESTADO, EMAIL) values "
                             "(101, 'Ana Souza', '52998224725', '1995-04-10', 'Rua das Flores', 'Belo Horizonte', 'MG', "
                             "'ana@exemplo.com'), (102, 'Bruno Lima', null, null, null, null, null, null), "
                             "(900, 'Fundação Apoio', null, null, null, null, null, null)"));
        // These lookup tables pair a code with a description. The student's rows below hold only
        // the codes, while the sheet shows the descriptions: F1 appears as "De 10 a 50".
        empresa(QStringLiteral("insert into Especialização (Código, Descrição, Status) values ('E2', 'Finanças', 'A')"));
        empresa(QStringLiteral("insert into FormaParticipação (Código, Descrição, Status) values ('P1', 'Presencial', 'A')"));
        empresa(QStringLiteral("insert into FaixaFuncionários (Código, Descrição, Status) values ('F1', 'De 10 a 50', 'A')"));
        empresa(QStringLiteral("insert into Vínculo (Código, Descrição, Status) values ('V1', 'Empregado', 'A')"));
        empresa(QStringLiteral("insert into SituaçãoAtual (Código, Descrição, Status) values ('S1', 'Empregado', 'A')"));
        empresa(QStringLiteral("insert into Fonte (Código, Descrição, Status) values ('J', 'Jornal', 'A')"));
        empresa(QStringLiteral("insert into Turma (Código, Descrição, Área, Status) values ('T01', 'Finanças I', 'E2', 'A')"));
        // Marital status and the parents' schooling are short codes too, which the query turns
        // into words: Ca becomes "Casado", 3 "3º grau" and X "Outros". City, CEP and e-mail differ
        // from the registration or are absent there, so a value on the sheet tells which table it
        // was read from.
        empresa(QStringLiteral("insert into aluno (aluno, Matrícula, [Estado Civil], [Instrução Pai], [Instrução Mãe], Pai, "
                               "FuncOrg, Vínculo, Cidade, CEP, [e-mail]) values "
                               "(101, 'M-001', 'Ca', '3', 'X', 'José Souza', 'F1', 'V1', 'Contagem', '32000000', "
                               "'ana@pessoal.com'), (102, 'M-002', 'So', null, null, null, null, null, null, null, null)"));
        // The two stages have different results, A and R, so swapped columns would show. The
        // organisation is 900, whose name comes from the registration table.
        empresa(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno, Participação, [Primeira Etapa], [Segunda Etapa], "
                               "[Taxa Paga], Organização, [Porcentual Aluno]) values "
                               "('T01', 101, 'P1', 'A', 'R', 'S', 900, 40)"));
        empresa(QStringLiteral("insert into SituaçãoDoAluno (Aluno, Código) values (101, 'S1')"));
        empresa(QStringLiteral("insert into fontesdeConhecimento (Aluno, Código, Obs) values (101, 'J', 'caderno de domingo')"));
        // One row for each of three course types, so that the wording of each is checked: Gr, Pó
        // and Ou.
        empresa(QStringLiteral("insert into FormaçãoAcadêmica (aluno, Tipo, Curso, Instituição) values "
                               "(101, 'Gr', 'Economia', 'UFMG'), (101, 'Pó', 'Finanças', 'FDC'), (101, 'Ou', 'Inglês', 'CCAA')"));
        empresa(QStringLiteral("insert into Funções (Aluno, Função) values (101, 'Analista')"));
    }
};

// Follows the sheet from the menu to the print for one student: first the options window, then the
// open datasets with their decoded values, and last the texts on the prepared pages.
TEST_F(FichaDeAluno, PreviaComOAlunoESuasTurmas)
{
    alunos();
    // The sheet is an item of the services system's reports.
    this->janela->SelecionarSistema(QStringLiteral("SV"));
    // From here on the local name hides the fixture's main window, which is why the line above
    // reaches it through this->.
    auto *janela = peloMenu<TRelatorioAluno>("imrFichaDeAluno");
    ASSERT_NE(janela, nullptr);
    std::unique_ptr<TRelatorioAluno> dono(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Ficha de aluno"));
    EXPECT_FALSE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos)));
    // The field list is open although it has no rows, so its columns can be looked up by name.
    EXPECT_TRUE(janela->Campos.isActive());
    EXPECT_TRUE(janela->Campos.isEmpty());
    // The leading space and the doubled spaces belong to the column titles. A lookup with tidied
    // spacing would use a different name.
    ASSERT_TRUE(janela->Campos.findField(QStringLiteral(" Cep  de Correspondência")));
    ASSERT_TRUE(janela->Campos.findField(QStringLiteral("Cidade  de Correspondência")));

    // Has to be set before Visualizar(). It leaves Ana as the only student, hence the single row
    // expected below.
    janela->memFiltro->setPlainText(QStringLiteral("Aluno: 101"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << mostrado().toStdString();
    auto *ficha = static_cast<TRelatorioAlunoVisualizacao *>(tela.get());
    // No title: the six elements ticked off and no text.
    for (QCheckBox *c : {janela->cbxEmpresa, janela->cbxIdentificacao, janela->cbxOpcoes, janela->cbxPagina,
                         janela->cbxData, janela->cbxHora})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(janela->edtTitulo->toPlainText().isEmpty());
    // The six datasets are open, the details on the student's rows.
    EXPECT_TRUE(ficha->Aluno.isActive());
    // Detalhes() gives the datasets that hang on the student. They are open together with the main
    // query, and the failure text names the one that is not.
    for (db::Dataset *d : ficha->Detalhes())
        EXPECT_TRUE(d->isActive()) << d->name().toStdString();
    EXPECT_EQ(ficha->Aluno.recordCount(), 1);
    EXPECT_EQ(ficha->Aluno.fieldByName(QStringLiteral("Estado Civil")).asString(), QStringLiteral("Casado"));
    EXPECT_EQ(ficha->Aluno.fieldByName(QStringLiteral("Instrução Pai")).asString(), QStringLiteral("3º grau"));
    EXPECT_EQ(ficha->Aluno.fieldByName(QStringLiteral("Instrução Mãe")).asString(), QStringLiteral("Outros"));
    EXPECT_EQ(ficha->Aluno.fieldByName(QStringLiteral("Funcionários na organização")).asString(), QStringLiteral("De 10 a 50"));
    // This address comes from the student's own row; the registration has a different one.
    EXPECT_EQ(ficha->Aluno.fieldByName(QStringLiteral("Segundo e-mail")).asString(), QStringLiteral("ana@pessoal.com"));
    // Ana's registration has no CEP, so this value can only come from the student table.
    EXPECT_EQ(ficha->Aluno.fieldByName(QStringLiteral(" Cep  de Correspondência")).asString(), QStringLiteral("32000000"));

    const report::PreparedReport &p = tela->Preparado();
    // An empty title leaves no title text in the prepared report at all, not a blank one.
    EXPECT_TRUE(textos(p, QStringLiteral("titTitulo")).isEmpty());
    // value(0) gives an empty string when nothing was printed, so a missing item fails the check
    // without reading out of range. Only part of the text is compared, since the item may hold
    // more than the name.
    EXPECT_TRUE(textos(p, QStringLiteral("memAluno3")).value(0).contains(QStringLiteral("Ana Souza")));
    EXPECT_TRUE(textos(p, QStringLiteral("memAluno6")).value(0).contains(QStringLiteral("Casado")));
    EXPECT_EQ(textos(p, QStringLiteral("detAlunosDaTurma2")), QStringList{"Finanças I"});
    // The organisation's number 900 is printed as its registered name.
    EXPECT_EQ(textos(p, QStringLiteral("detAlunosDaTurma3")), QStringList{"Fundação Apoio"});
    EXPECT_EQ(textos(p, QStringLiteral("detAlunosDaTurma4")), QStringList{"Aprovado"});
    EXPECT_EQ(textos(p, QStringLiteral("detAlunosDaTurma5")), QStringList{"Reprovado"});
    EXPECT_EQ(textos(p, QStringLiteral("detAlunosDaTurma6")), QStringList{"Sim"});
    // The list is compared in order, which here is the order in which the rows were inserted.
    EXPECT_EQ(textos(p, QStringLiteral("detFormacaoAcademica1")),
              (QStringList{"Graduação", "Pos-Graduação", "Outros Cursos"}));
    EXPECT_EQ(textos(p, QStringLiteral("detFontesDeConhecimento1")), QStringList{"Jornal"});
    EXPECT_EQ(textos(p, QStringLiteral("detSituacaoDoAluno1")), QStringList{"Empregado"});
    EXPECT_EQ(textos(p, QStringLiteral("detFuncoes1")), QStringList{"Analista"});
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

// Each student's sheet lists his own rows only.
TEST_F(FichaDeAluno, CadaAlunoComSeusDetalhes)
{
    alunos();
    // Built directly and not through the menu. With no filter set, both students are printed.
    TRelatorioAluno janela;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << mostrado().toStdString();
    const report::PreparedReport &p = tela->Preparado();
    // One such item is printed on each sheet, so two items mean two students.
    EXPECT_EQ(textos(p, QStringLiteral("memAluno3")).size(), 2);
    // Bruno has no class. If the details did not follow the current student, Ana's T01 would be
    // printed a second time under him; likewise her three courses below would become six.
    EXPECT_EQ(textos(p, QStringLiteral("detAlunosDaTurma1")), QStringList{"T01"});
    EXPECT_EQ(textos(p, QStringLiteral("detFormacaoAcademica2")).size(), 3);
    // The prepared report read through p belongs to this preview, so p must not be used after this
    // line.
    tela.reset();
    // Opening opens the main query and the five details; closing closes all six.
    janela.MontarRelatorio(false, 2);
    // The same steps are now taken one by one. The report is built first, because the datasets
    // opened here are those of its preview.
    janela.AbrirDataSets();
    // The pointer is borrowed from the window and is not deleted here; the window itself ends the
    // preview on the last line.
    auto *ficha = static_cast<TRelatorioAlunoVisualizacao *>(janela.ObterTelaDeVisualizacao());
    EXPECT_TRUE(ficha->Aluno.isActive());
    for (db::Dataset *d : ficha->Detalhes())
        EXPECT_TRUE(d->isActive()) << d->name().toStdString();
    janela.FecharDataSets();
    EXPECT_FALSE(ficha->Aluno.isActive());
    for (db::Dataset *d : ficha->Detalhes())
        EXPECT_FALSE(d->isActive()) << d->name().toStdString();
    // Comes last, since ficha and its datasets are read up to this point and must not be used
    // afterwards.
    janela.EncerrarTelaDeVisualizacao();
}

}
