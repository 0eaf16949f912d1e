// The training code tables, the class editor and the students of a class, opened from the
// menu and used as an operator uses them.
#include "Treinamento.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/ColunaDeMarcacao.h"
#include "masterdata/treinamento/EdicaoAlunosDaTurma.h"
#include "masterdata/treinamento/EdicaoTabelaDeCodigos.h"
#include "masterdata/treinamento/EdicaoTurma.h"
#include "platform/db/Field.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the training windows from their menu items and works them with clicks, typed keys and cell
// edits, then reads the database to see what was saved. Several tests run over a table of cases,
// one window per menu item, while others follow one window through a longer sequence of edits. The
// static helpers turn a code or a field name into a grid position, which the edit and click
// helpers need. Tests that need a class with students call turmaComAlunos() first, which stores
// T01 and the areas it can use.
class JanelasDeTreinamento : public Treinamento {
protected:
    // The grid's column titles, in order.
    static QStringList titulos(ui::DatasetGrid *grade)
    {
        QStringList t;
        // Reads the headers from the model and not from the dataset, so the result holds the
        // titles the operator sees, in the order of the model's columns.
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            t << grade->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // Finds the grid row of a code by walking the dataset, and returns -1 when the code is absent.
    // Record numbers start at 1 and grid rows at 0, so a code found at record 1 is returned as row
    // 0. The search moves the dataset's cursor: it stays on the match, or on the last record when
    // nothing matches.
    static int linhaDoCodigo(TEdicaoTabelaDeCodigos *janela, const QString &codigo)
    {
        db::Dataset &d = janela->TabelaEdicao;
        for (int i = 1; i <= d.recordCount(); ++i) {
            d.setRecNo(i);
            if (d.fieldByName(QStringLiteral("Código")).asString() == codigo)
                return i - 1;
        }
        return -1;
    }
    // Text typed into a cell of the current row, as the grid's editor hands it over.
    static void digitarNaGrade(TEdicaoTabelaDeCodigos *janela, int linha, const QString &campo, const QString &texto)
    {
        // The column is looked up by field name because its position differs between windows: the
        // Responsabilidade grid, for example, has Descrição before Código.
        const int coluna = janela->grdTabela->datasetModel()->columnOf(campo);
        // setData returns false when the model refuses the edit, so a rejected value fails here
        // and not later as a puzzling database mismatch.
        EXPECT_TRUE(janela->grdTabela->model()->setData(janela->grdTabela->model()->index(linha, coluna), texto, Qt::EditRole));
    }
    // A click on the Status cell of a row, as the operator ticks it.
    static void clicarNoStatus(TEdicaoTabelaDeCodigos *janela, int linha)
    {
        TGradeEdicao *grade = janela->grdTabela;
        const int coluna = int(janela->grdTabela->datasetModel()->columnOf(QStringLiteral("Status")));
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid itself. The row has to be laid out in the grid for the rectangle to
        // have a centre to click.
        const QRect celula = grade->visualRect(grade->model()->index(linha, coluna));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    }
};

TEST_F(JanelasDeTreinamento, CadaTabelaDeCodigosAbrePeloMenuComSuaClasseTituloEColunas)
{
    // One entry per code table: menu item, window class, exact title, database table and column
    // titles. The differences are deliberate parts of the check, such as the trailing space in the
    // Especialização title, the swapped columns of Responsabilidade and "Inativa" in
    // FaixaFuncionários.
    const struct {
        const char *item, *classe, *titulo, *tabela;
        QStringList colunas;
    } casos[] = {
        {"imtEdicaoAtividade", "TEdicaoAtividade", "Tipo de atividade: Edição", "Atividade",
         {"Código", "Descrição", "Inativo"}},
        {"imtEdicaoEspecializacao", "TEdicaoEspecializacao", "Área de especialização: Edição ", "Especialização",
         {"Código", "Descrição", "Inativo"}},
        {"imtEdicaoResponsabilidade", "TEdicaoResponsabilidade",
         "Faixas de qtde de func. sob respons. direta do aluno: Edição", "Responsabilidade", {"Descrição", "Código", "Inativo"}},
        {"imtEdicaoFaixaFuncionarios", "TEdicaoFaixaFuncionario", "Faixa de qtde de funcionários na organização: Edição",
         "FaixaFuncionários", {"Código", "Descrição", "Inativa"}},
        {"imtEdicaoSituacaoAtual", "TEdicaoSituacaoAtual", "Situação profissional: Edição", "SituaçãoAtual",
         {"Código", "Descrição", "Inativo"}},
        {"imtEdicaoFormaParticipacao", "TEdicaoFormaParticipacao", "Forma de participação do aluno na turma: Edição",
         "FormaParticipação", {"Código", "Descrição", "Inativo"}},
        {"imtEdicaoFontes", "TEdicaoFonte", "Fonte de informação sobre o curso: Edição", "Fonte", {"Código", "Descrição", "Inativo"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        const QString tabela = QString::fromUtf8(c.tabela);
        // B is inserted before A, so finding A in the first record below shows that the window
        // sorts by code and does not follow insertion order.
        empresa(QStringLiteral("insert into %1 (Código, Descrição, Status) values ('B', 'Segunda', 'I'), ('A', 'Primeira', 'A')")
                    .arg(tabela));
        auto *janela = peloMenu<TEdicaoTabelaDeCodigos>(c.item);
        ASSERT_NE(janela, nullptr);
        // The pointer has the common base type for all the cases, so the class name is what tells
        // which window the menu item really opened.
        EXPECT_EQ(ui::vclClassName(janela), QString::fromLatin1(c.classe));
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(titulos(janela->grdTabela), c.colunas);
        EXPECT_FALSE(janela->btnOK->isVisibleTo(janela));
        EXPECT_TRUE(janela->btnAplicar->isVisibleTo(janela));
        // the whole table by its code, and the new row the base starts with
        EXPECT_EQ(janela->TabelaEdicao.state(), db::DatasetState::Insert) << "a new row to type in";
        // Moves off the new row that nobody typed in. The count of 2 that follows shows that this
        // blank row is not kept as a record.
        janela->TabelaEdicao.first();
        ASSERT_EQ(janela->TabelaEdicao.recordCount(), 2);
        EXPECT_EQ(janela->TabelaEdicao.fieldByName(QStringLiteral("Código")).asString(), QStringLiteral("A"));
        const int status = janela->grdTabela->datasetModel()->columnOf(QStringLiteral("Status"));
        // Sorted by code, row 0 is A with status 'A' and row 1 is B with status 'I'. The box
        // stands for inactive, so it must be clear on the first and ticked on the second.
        EXPECT_FALSE(janela->colStatus->Marcado(janela->grdTabela->model()->index(0, status)));
        EXPECT_TRUE(janela->colStatus->Marcado(janela->grdTabela->model()->index(1, status)));
        janela->close();
    }
}

TEST_F(JanelasDeTreinamento, StatusMarcadoGravaIEDesmarcadoA)
{
    auto *janela = peloMenu<TEdicaoFaixaFuncionario>("imtEdicaoFaixaFuncionarios");
    ASSERT_NE(janela, nullptr);
    // A row typed in the new line, its box ticked, then saved.
    TGradeEdicao *grade = janela->grdTabela;
    grade->setFocus();
    // The window opens on a new row, so the current row is the line to type in. The number is kept
    // because the edits and the click below must all land on that same row.
    const int linha = grade->datasetModel()->currentRow();
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    digitarNaGrade(janela, linha, QStringLiteral("Código"), QStringLiteral("F1"));
    digitarNaGrade(janela, linha, QStringLiteral("Descrição"), QStringLiteral("Até 10 funcionários"));
    // Typing in the cells is enough to enable the button, before the Status box is touched.
    EXPECT_TRUE(janela->btnAplicar->isEnabled());
    clicarNoStatus(janela, linha);
    janela->btnAplicar->click();
    // Reads both columns back in one string: the description as typed, and 'I' because the box was
    // ticked before saving.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Descrição + '|' + Status from FaixaFuncionários where Código = 'F1'"))
                  .toString(),
              QStringLiteral("Até 10 funcionários|I"))
        << mostrado().toStdString();

    // Cleared again on the saved row.
    const int gravada = linhaDoCodigo(janela, QStringLiteral("F1"));
    // The row is searched again after saving instead of reusing the earlier number. A result of -1
    // would give an invalid index to the lines below, so the test stops here.
    ASSERT_GE(gravada, 0);
    grade->setCurrentIndex(grade->model()->index(gravada, 0));
    // The same click that ticked the box now clears it, and the saved status must go from 'I' back
    // to 'A'.
    clicarNoStatus(janela, gravada);
    janela->btnAplicar->click();
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Status from FaixaFuncionários where Código = 'F1'")).toString(),
              QStringLiteral("A"))
        << mostrado().toStdString();

    // A row left untouched is active.
    janela->btnIncluir->click();
    // Just the code is typed and the box is never clicked, so the 'A' read back below is the value
    // the window fills in on its own.
    digitarNaGrade(janela, grade->datasetModel()->currentRow(), QStringLiteral("Código"), QStringLiteral("F2"));
    janela->btnAplicar->click();
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Status from FaixaFuncionários where Código = 'F2'")).toString(),
              QStringLiteral("A"))
        << mostrado().toStdString();
}

TEST_F(JanelasDeTreinamento, AreaInativadaSaiDoSeletorDaTurmaQueMantemSeuCodigo)
{
    turmaComAlunos();
    auto *turma = peloMenu<TEdicaoTurma>("imtEdicaoTurma");
    ASSERT_NE(turma, nullptr);
    EXPECT_EQ(turma->windowTitle(), QStringLiteral("Turma: Edição"));
    EXPECT_FALSE(turma->btnOK->isVisibleTo(turma));
    EXPECT_EQ(turma->cbxArea->MenuLookup, QStringLiteral("imtConsultaEspecializacao"));
    EXPECT_EQ(turma->cbxArea->MenuInsert, QStringLiteral("imtEdicaoEspecializacao"));
    // Both stored areas are active at this point, Finanças and Administração. The count of 1
    // further down is measured against this.
    ASSERT_EQ(turma->cbxArea->count(), 2);
    EXPECT_NE(turma->cbxArea->findText(QStringLiteral("Finanças")), -1);

    // "Inativo" ticked on Finanças in the areas' own window.
    auto *areas = peloMenu<TEdicaoEspecializacao>("imtEdicaoEspecializacao");
    ASSERT_NE(areas, nullptr);
    const int linha = linhaDoCodigo(areas, QStringLiteral("E2"));
    // E2 is the code of Finanças. Without its row, the click would land nowhere and the failure
    // would show up much later.
    ASSERT_GE(linha, 0);
    areas->grdTabela->setFocus();
    areas->grdTabela->setCurrentIndex(areas->grdTabela->model()->index(linha, 0));
    clicarNoStatus(areas, linha);
    areas->btnAplicar->click();
    ASSERT_EQ(valorNaEmpresa(QStringLiteral("select Status from Especialização where Código = 'E2'")).toString(),
              QStringLiteral("I"))
        << mostrado().toStdString();

    // The list is read again when it drops down.
    QApplication::setActiveWindow(turma);
    // Opening the list is what makes it reload, and it is closed again at once because its
    // contents are all that matters. The class window was made active first, since the areas
    // window had been in front.
    turma->cbxArea->showPopup();
    turma->cbxArea->hidePopup();
    // The window was already open when the area became inactive, so a drop from 2 to 1 proves a
    // fresh read and not just a filter applied on opening.
    EXPECT_EQ(turma->cbxArea->count(), 1);
    EXPECT_EQ(turma->cbxArea->findText(QStringLiteral("Finanças")), -1);
    EXPECT_NE(turma->cbxArea->findText(QStringLiteral("Administração")), -1);

    // The class that uses it keeps the code, and saves without touching it.
    turma->TabelaEdicao.close();
    // The parameter selects which class the query reads, so it is set between close and open. Set
    // after the open, it would leave the previous result in place.
    turma->TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(QStringLiteral("T01"));
    turma->TabelaEdicao.open();
    // The code stays in its box although the list beside it no longer offers an entry for E2.
    EXPECT_EQ(turma->edtArea->text(), QStringLiteral("E2"));
    turma->edtDescricao->setFocus();
    // Selecting the old text first makes the typed text replace it instead of being added to it.
    turma->edtDescricao->selectAll();
    QTest::keyClicks(turma->edtDescricao, QStringLiteral("Financas avancadas"));
    turma->btnAplicar->click();
    // The description must be the new one and the area still E2. A save that took the area from
    // the reduced list would lose the code here.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Descrição + '|' + Área from Turma where Código = 'T01'")).toString(),
              QStringLiteral("Financas avancadas|E2"))
        << mostrado().toStdString();
}

// The class code is typed: a stored code, in any case, brings its class up instead of making a
// second one, and a stored class's code cannot be changed; a new code makes a new class.
TEST_F(JanelasDeTreinamento, CodigoDigitadoDeTurmaExistenteCarregaATurma)
{
    turmaComAlunos();
    auto *turma = peloMenu<TEdicaoTurma>("imtEdicaoTurma");
    ASSERT_NE(turma, nullptr);
    // Types over a box and then moves the focus to the description, because leaving the code box
    // is what triggers the search for a stored class. When the box is the description itself, the
    // focus does not move and the text simply stays there until the save.
    auto digitarESair = [turma](QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        turma->edtDescricao->setFocus();
    };
    const struct {
        const char *digitado, *descricao;
    } casos[] = {{"T01", "Finanças I"}, {"t01", "Finanças I"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Starts a new class on each pass. On the second pass this also leaves T01, which the
        // first pass loaded and made read-only.
        turma->btnIncluir->click();
        ASSERT_EQ(turma->TabelaEdicao.state(), db::DatasetState::Insert);
        EXPECT_FALSE(turma->edtCodigo->isReadOnly()) << "a new class's code is typed";
        digitarESair(turma->edtCodigo, QString::fromLatin1(c.digitado));
        // Browse means that the half-started new class was dropped in favour of the stored one.
        // Had the state stayed Insert, saving would attempt a second class.
        EXPECT_EQ(turma->TabelaEdicao.state(), db::DatasetState::Browse) << mostrado().toStdString();
        // For the typed "t01" the box must show T01, the code as stored and not as typed.
        EXPECT_EQ(turma->edtCodigo->text(), QStringLiteral("T01"));
        EXPECT_EQ(turma->edtDescricao->text(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(turma->edtArea->text(), QStringLiteral("E2"));
        EXPECT_TRUE(turma->edtCodigo->isReadOnly()) << "a stored class keeps its code";
    }
    // Loading a stored class happens silently: neither pass may bring up a message.
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();

    turma->btnIncluir->click();
    digitarESair(turma->edtCodigo, QStringLiteral("T02"));
    // T02 matches no stored class, so the row being inserted is left alone and the description
    // typed next belongs to it.
    EXPECT_EQ(turma->TabelaEdicao.state(), db::DatasetState::Insert) << "a new code stays a new class";
    digitarESair(turma->edtDescricao, QStringLiteral("Gestao II"));
    turma->btnAplicar->click();
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Descrição + '|' + Status from Turma where Código = 'T02'")).toString(),
              QStringLiteral("Gestao II|A"))
        << mostrado().toStdString();
    // T01 and the new T02. The two passes above typed T01's code without adding a class.
    EXPECT_EQ(contar(QStringLiteral("Turma")), 2);
    turma->btnIncluir->click();
    // The code saved a moment ago is typed again in the same window, so the search must find
    // classes stored since it was opened. The count stays at 2.
    digitarESair(turma->edtCodigo, QStringLiteral("T02"));
    EXPECT_EQ(turma->edtDescricao->text(), QStringLiteral("Gestao II"));
    EXPECT_EQ(contar(QStringLiteral("Turma")), 2);
}

TEST_F(JanelasDeTreinamento, SemAPersonalizacao10ATurmaEscondeIncentivoHoraAulaEFormula)
{
    for (const bool ligada : {true, false}) {
        SCOPED_TRACE(ligada ? "on" : "off");
        // Set before the window is opened, so that the window is built under the setting being
        // tested. The loop ends with the option off.
        DefinirPersonalizacaoCliente(10, ligada);
        auto *turma = peloMenu<TEdicaoTurma>("imtEdicaoTurma");
        ASSERT_NE(turma, nullptr);
        // The list holds edits, labels and a combo box, so its element type is spelled out as
        // their common base. Each label is checked with its field, since a label left alone would
        // describe nothing.
        for (QWidget *w : std::initializer_list<QWidget *>{turma->edtPorcentualDoIncentivo, turma->lblPorcentualDoIncentivo,
                                                           turma->edtValorHoraAula, turma->lblValorHoraAula,
                                                           turma->cbxFormulaDeCalculo, turma->lblFormulaDeCalculo})
            EXPECT_EQ(w->isVisibleTo(turma), ligada) << w->objectName().toStdString();
        // These two fields do not depend on the option and must be visible on both passes.
        EXPECT_TRUE(turma->edtPorcentualSeguro->isVisibleTo(turma));
        EXPECT_TRUE(turma->edtValorDA->isVisibleTo(turma));
        if (!ligada) {
            // With the option off the area selector must have this exact width. No width is
            // required when it is on.
            EXPECT_EQ(turma->cbxArea->width(), 348);
        }
        turma->close();
    }
}

TEST_F(JanelasDeTreinamento, AlunoGravadoComSuasBolsasENovoMantemATurma)
{
    turmaComAlunos();
    // Stores an inactive form of participation beside the active one, so the count of 1 checked
    // below can come only from filtering by status.
    empresa(QStringLiteral("insert into FormaParticipação (Código, Descrição, Status) values ('P9', 'Ouvinte', 'I')"));
    auto *janela = peloMenu<TEdicaoAlunosDaTurma>("imtTurmaAlunos");
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Alunos da turma: Edição"));
    EXPECT_FALSE(janela->btnOK->isVisibleTo(janela));
    EXPECT_EQ(janela->cbxParticipacao->count(), 1) << "only the active forms of participation";
    EXPECT_EQ(janela->cbxTurma->MenuInsert, QStringLiteral("imtEdicaoTurma"));
    EXPECT_EQ(janela->cbxAluno->MenuLookup, QStringLiteral("CadastroGeralConsulta"));

    // Types into a widget and leaves it with Tab, so the actions tied to leaving the field run.
    // Selecting the old text applies to line edits alone; any other widget just receives the keys.
    auto digitar = [](QWidget *w, const QString &texto) {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
    };
    // Ana is already in T01: typing her number shows her record.
    digitar(janela->edtTurma, QStringLiteral("T01"));
    // The class was typed first, so leaving this field completes the pair that identifies a
    // record. T01 with 101 is stored, and the window goes to Browse with the enrolment value of
    // 100.
    digitar(janela->edtAluno, QStringLiteral("101"));
    EXPECT_EQ(janela->TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(janela->TabelaEdicao.fieldByName(QStringLiteral("ValorDaMatricula")).asFloat(), 100.0);

    // "Novo" keeps the class; a new student with an other scholarship.
    janela->btnIncluir->click();
    EXPECT_EQ(janela->TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_EQ(janela->TabelaEdicao.fieldByName(QStringLiteral("Turma")).asString(), QStringLiteral("T01"));
    // The class is carried over to the new record and the student is not, so the focus must be
    // waiting in the student box.
    EXPECT_TRUE(janela->TabelaEdicao.fieldByName(QStringLiteral("Aluno")).isNull());
    EXPECT_EQ(janela->edtTurma->text(), QStringLiteral("T01"));
    EXPECT_EQ(QApplication::focusWidget(), janela->edtAluno);
    EXPECT_FALSE(janela->btnAplicar->isEnabled()) << "the kept class alone is no change";

    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (104, 'Davi')"));
    janela->qryCadastro.close();
    // The student was added to the register after the window had read it. The query is closed and
    // reopened first and the list is loaded from it next; in the other order the list would still
    // lack 104.
    janela->qryCadastro.open();
    janela->cbxAluno->CarregarLista();
    digitar(janela->edtAluno, QStringLiteral("104"));
    digitar(janela->edtParticipacao, QStringLiteral("P1"));
    digitar(janela->edtValorDaMatricula, QStringLiteral("150"));
    db::Dataset &bolsas = janela->qryOutrasBolsas;
    // The scholarship is added while the student is still unsaved. Its class and student number
    // are not set here: they must be filled in from the student by the time it is stored.
    bolsas.append();
    bolsas.fieldByName(QStringLiteral("TipoDeBolsa")).setValue(QStringLiteral("B7"));
    bolsas.fieldByName(QStringLiteral("Valor Empresa")).setValue(33);
    bolsas.fieldByName(QStringLiteral("Organização")).setValue(900);
    bolsas.post();
    // The name is not typed anywhere: it follows from organization 900 once the row is posted.
    EXPECT_EQ(bolsas.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Fundação"));
    // One click must save both the student and the scholarship, which the two queries below check
    // separately.
    janela->btnAplicar->click();
    // The amount typed as 150 reads back as 150.00, and the paid flag is 'N' although nothing was
    // entered for it.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Participação + '|' + convert(varchar(20), ValorDaMatricula) + '|' + "
                                            "[Taxa Paga] from AlunosDaTurma where Turma = 'T01' and Aluno = 104"))
                  .toString(),
              QStringLiteral("P1|150.00|N"))
        << mostrado().toStdString();
    // Finding the row under T01 and 104 proves that the link was filled in. EmpresaPorcentual must
    // be 'N' without having been set.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select TipoDeBolsa + '|' + EmpresaPorcentual from OutrasBolsas "
                                            "where Turma = 'T01' and Aluno = 104"))
                  .toString(),
              QStringLiteral("B7|N"))
        << "the scholarship goes with the student, filled from it";

    janela->btnIncluir->click();
    EXPECT_EQ(janela->TabelaEdicao.fieldByName(QStringLiteral("Turma")).asString(), QStringLiteral("T01"));
    // The new record keeps the class but must not show the scholarship of student 104, who was
    // just saved.
    EXPECT_TRUE(janela->qryOutrasBolsas.isEmpty());
}

TEST_F(JanelasDeTreinamento, ConsultasDoMenuListamAsTabelas)
{
    turmaComAlunos();
    empresa(QStringLiteral("insert into Atividade (Código, Descrição, Status) values ('A1', 'Comércio', 'A')"));
    // The expected counts follow from the data stored above: one class, two areas, one form of
    // participation and the one activity inserted here. The four tables expected at 0 check that a
    // consultation opens on an empty table without complaint.
    const struct {
        const char *item;
        int linhas;
    } casos[] = {
        {"imtTurmaConsulta", 1},           {"imtConsultaEspecializacao", 2}, {"imtConsultaFormaParticipacao", 1},
        {"imtConsultaAtividade", 1},       {"imtResponsabilidadeConsulta", 0}, {"immConsultaFaixaFuncionarios", 0},
        {"imtFontesConsulta", 0},          {"imtConsultaSituacaoAtual", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        // Cleared on each pass, so that a message is blamed on the item named in the trace and not
        // on an earlier one.
        presenter.shown.clear();
        auto *consulta = peloMenu<TConsultaTabela>(c.item);
        ASSERT_NE(consulta, nullptr);
        EXPECT_EQ(consulta->tblBase.recordCount(), c.linhas);
        EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
        consulta->close();
        // Each window is destroyed before the next item is opened, so the passes do not pile up
        // windows.
        delete consulta;
    }
}

TEST_F(JanelasDeTreinamento, ListagensDoMenuAbremComSeusTitulos)
{
    // Pairs each menu item with the exact title of its listing. The titles are converted from
    // UTF-8 below because they contain accented letters.
    const struct {
        const char *item, *titulo;
    } casos[] = {
        {"imtTurmaListagem", "Turma: Listagem"},
        {"imtResponsabilidadeListagem", "Faixa qtde funcionários sob resp. direta do aluno: Listagem"},
        {"imtFaixaFuncionariosListagem", "Faixa de qtde funcionários na organização: Listagem"},
        {"imtFontesListagem", "Fontes de informação sobre o curso: Listagem"},
        {"imtListagemSituacaoAtual", "Situação profissional: Listagem"},
        {"imtListagemAtividade", "Tipo de atividade: Listagem"},
        {"imtListagemEspecializacao", "Área de especialização: Listagem"},
        {"imtListagemFormaParticipacao", "Forma de participação do aluno na turma: Listagem"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        presenter.shown.clear();
        auto *listagem = peloMenu<TRelatorioFrp3>(c.item);
        ASSERT_NE(listagem, nullptr);
        EXPECT_EQ(listagem->windowTitle(), QString::fromUtf8(c.titulo));
        // This test stores no rows itself, so what it requires of a listing is that it opens under
        // its title without showing a message.
        EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
        delete listagem;
    }
}

}
