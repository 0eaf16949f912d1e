// The pages "ICMS e IPI", "Serviços", "Operacional" and "Transportes" of the options window
// opened from "O&pções..." as the administrator: their controls on the columns of their
// tables, the rules that enable them, values applied, the transport expression and the links.
#include "support/OpcoesPeloMenu.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/HistoricoExpressao.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Fixture for the fiscal and transport pages. A test calls abrir(), stops if ModuloDados is null,
// drives the window inside the lambda given to opcoes(), and then reads the tables with valor(),
// so what is compared is what reached the database. An ASSERT_ inside the lambda leaves only the
// lambda, not the test.
class OpcoesFiscais : public OpcoesPeloMenu {
protected:
    // Searches all descendants of the page by object name and by type. The result is null when the
    // page is missing, when no control has that name, or when the control is of another class than
    // T, so a caller tests it before use.
    template <typename T = QWidget>
    static T *controle(TOpcoesSF &j, const char *pagina, const QString &nome)
    {
        // Page names are plain ASCII, so Latin-1 is enough here. Control names can carry accents
        // and come in already decoded from UTF-8.
        QWidget *p = j.Pagina(QString::fromLatin1(pagina));
        return p ? p->findChild<T *>(nome) : nullptr;
    }
    // The name comes from NomeDoControleDaOpcao instead of being spelt out in the tests, so a
    // change of the naming rule reaches the column test without an edit here.
    static QString nomeDoControle(const TCampoDeOpcao &c) { return NomeDoControleDaOpcao(c); }
    // Leaving a box commits what was typed into it.
    static void sair(QWidget *controle)
    {
        // The event is sent straight to the control, so its handlers have finished when sendEvent
        // returns, and no other control has to take the real focus first.
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(controle, &saida);
    }
    // A check box unticked first, so every case starts from the same state.
    static QCheckBox *desmarcada(TOpcoesSF &j, const char *pagina, const char *coluna)
    {
        // Column names such as UsarSimplificaçãoOperacional carry accents, hence UTF-8 here and
        // not Latin-1.
        auto *marca = controle<QCheckBox>(j, pagina, QString::fromUtf8(coluna));
        // click() is used instead of setChecked() so that the clicked signal goes out as it does
        // for a user. Qt ignores click() on a disabled box, so the box must be enabled by its own
        // rule before this is called.
        if (marca && marca->isChecked())
            marca->click();
        // A name that is not found comes back as null.
        return marca;
    }
    // A category, so their lookups have a row to offer.
    void criarCategorias() const
    {
        // Inativo is 'N', so the row counts as active. It is inserted before abrir(), so it is
        // already there when the window loads its lookups.
        executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Inativo) values ('1.01', 'Impostos retidos', 'N')"));
    }
    static std::vector<TCamposDaPagina> todosOsCampos()
    {
        // Each entry names one page and one table with its columns. A page that writes to two
        // tables, as tbsICMSeIPI does with PARFN and PEMPRESA, therefore needs more than one
        // entry.
        std::vector<TCamposDaPagina> todos;
        // The elements of a braced list are const, so the entries are copied into the result,
        // which stays valid after the loop.
        for (auto &&lista : {CamposDaPaginaICMSeIPI(), CamposDaPaginaServicos(), CamposDaPaginaOperacional(),
                             CamposDaPaginaTransportes()})
            todos.insert(todos.end(), lista.begin(), lista.end());
        return todos;
    }
};

// Checks the same column list twice: first against the schema, without the window, and then
// against the controls. A wrong column name is thus told apart from a missing or unlinked control.
TEST_F(OpcoesFiscais, CadaControleFicaNaColunaDeSuaTabela)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // One query is run for each column. The condition 0 = 1 returns no row, but the server still
    // has to resolve the table and the column. EXPECT is used so that one bad column does not hide
    // the next.
    const std::vector<TCamposDaPagina> todos = todosOsCampos();
    // A misspelt column or one the schema lacks fails here.
    for (const TCamposDaPagina &t : todos)
        for (const TCampoDeOpcao &c : t.Campos)
            EXPECT_NO_THROW(valor(QStringLiteral("select \"%1\" from %2 where 0 = 1")
                                      .arg(QString::fromUtf8(c.Coluna), QString::fromLatin1(t.Tabela))))
                << t.Tabela << "." << c.Coluna;
    opcoes([&](TOpcoesSF &j) {
        for (const char *pagina : {"tbsICMSeIPI", "tbsServicos", "tbsOperacional", "tbsTransportes"}) {
            // The tab is looked up from the page widget. If the page were not in pgcOpcoes,
            // indexOf would give -1, and isTabVisible(-1) is false, so that case fails as well.
            QWidget *p = j.Pagina(QString::fromLatin1(pagina));
            ASSERT_NE(p, nullptr) << pagina;
            EXPECT_TRUE(j.pgcOpcoes->isTabVisible(j.pgcOpcoes->indexOf(p))) << pagina;
        }
        for (const TCamposDaPagina &t : todos)
            for (const TCampoDeOpcao &c : t.Campos) {
                // Fetched as a plain QWidget because the columns are edited by several control
                // classes.
                QWidget *w = controle(j, t.Pagina, nomeDoControle(c));
                ASSERT_NE(w, nullptr) << t.Pagina << " " << c.Coluna;
                // Only lookups may be skipped this way. A control of another type with the same
                // tooltip still has to show an active link.
                if (c.Tipo == TTipoDeOpcao::Pesquisa && w->toolTip().startsWith(QStringLiteral("Indisponível")))
                    continue; // its table comes with a later module
                // Time boxes are checked only for being enabled, and the continue keeps them away
                // from the FieldLink check below.
                if (c.Tipo == TTipoDeOpcao::Hora) {
                    EXPECT_TRUE(w->isEnabled()) << c.Coluna;
                    continue;
                }
                // Only direct children count, so the link of a control nested inside this one is
                // not taken for its own.
                auto *link = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_NE(link, nullptr) << c.Coluna;
                EXPECT_TRUE(link->active()) << t.Tabela << "." << c.Coluna;
            }
        // The window is cancelled because this test only looks and has nothing to save.
        j.btnCancelar->click();
    });
    EXPECT_EQ(erros, 0) << mostrado().toStdString();
}

// Each case is checked unticked, ticked and unticked again, since a rule may work when the page
// opens and still fail to follow a click, or follow it in one direction only.
TEST_F(OpcoesFiscais, RegrasDeHabilitacaoAntesEDepoisDoClique)
{
    criarCategorias();
    // The document kinds' table taken away: a lookup over a missing table.
    {
        // A connection of its own to the general database, made by swapping the Initial Catalog in
        // the company's connection string. The block closes it before the window is opened.
        db::Connection geral;
        geral.setConnectionString(conexao(kAdmin, kSenha).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                                  QStringLiteral("Initial Catalog=TabelasQVR")));
        geral.open();
        // Dropped before abrir(), so the table is already missing when the lookups are prepared.
        geral.execute(QStringLiteral("drop table DOCUMENT"));
        geral.close();
    }
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // One check box and the names of the controls it governs. The names are UTF-8 because some,
    // such as SuprimirHistórico, have accents.
    struct Caso {
        const char *pagina;
        const char *marca;
        std::vector<const char *> controles;
    } casos[] = {
        {"tbsServicos", "RetemCSLLVenda", {"cbxCatRetencaoCSLLVenda"}},
        {"tbsServicos", "RetemCOFINSVenda", {"cbxCatRetencaoCOFINSVenda"}},
        {"tbsServicos", "RetemPISVenda", {"cbxCatRetencaoPISVenda"}},
        {"tbsServicos",
         "RetentorTributosContratacao",
         {"InformarCFOPNaContratacao", "cbxCatRetencaoCSLLContratacao", "cbxCatRetencaoCOFINSContratacao",
          "cbxCatRetencaoPISContratacao", "cbxCatRetencaoTributosContratacao"}},
        {"tbsServicos", "UsarCategoriaTerceiros", {"grpCategoriasTerceiros", "cbxCatINSSTerc", "cbxCatISSTerc"}},
        {"tbsServicos", "RetemSestSenatRPA", {"grpSestSenat", "cbxCatSestSenatRPA", "edtAliquotaSestSenatRPA"}},
        {"tbsOperacional", "UsarSimplificaçãoOperacional", {"grpSupressoes", "SuprimirHistórico", "SuprimirGuiaTransportePG"}},
    };
    opcoes([&](TOpcoesSF &j) {
        // The outsourced categories of contracting need their group too.
        desmarcada(j, "tbsServicos", "UsarCategoriaTerceiros")->click();
        // Every case ends with its box unticked. The UsarCategoriaTerceiros case therefore also
        // undoes the tick made just above, and the part after the loop has to set that box again.
        for (const Caso &c : casos) {
            QCheckBox *marca = desmarcada(j, c.pagina, c.marca);
            ASSERT_NE(marca, nullptr) << c.marca;
            for (const char *nome : c.controles) {
                QWidget *w = controle(j, c.pagina, QString::fromUtf8(nome));
                ASSERT_NE(w, nullptr) << nome;
                EXPECT_FALSE(w->isEnabled()) << c.marca << " desmarcada: " << nome;
            }
            // The controls have to change at once on the click, with no apply and no reopening of
            // the window.
            marca->click();
            for (const char *nome : c.controles)
                EXPECT_TRUE(controle(j, c.pagina, QString::fromUtf8(nome))->isEnabled())
                    << c.marca << " marcada: " << nome;
            marca->click();
            for (const char *nome : c.controles)
                EXPECT_FALSE(controle(j, c.pagina, QString::fromUtf8(nome))->isEnabled())
                    << c.marca << " desmarcada de novo: " << nome;
        }

        // The outsourced categories of contracting and of SEST-SENAT need their own flag as well.
        desmarcada(j, "tbsServicos", "RetentorTributosContratacao");
        // Both flags are turned off before UsarCategoriaTerceiros is turned on, so that only one
        // of the two conditions of each combined rule holds.
        desmarcada(j, "tbsServicos", "RetemSestSenatRPA");
        QCheckBox *terceiros = desmarcada(j, "tbsServicos", "UsarCategoriaTerceiros");
        terceiros->click();
        for (const char *nome : {"cbxCatRetPISContratacaoTerc", "cbxCatRetCSLLContratacaoTerc", "cbxCatSestSenatRPATerc"})
            EXPECT_FALSE(controle(j, "tbsServicos", QString::fromLatin1(nome))->isEnabled()) << nome;
        // This category depends on the group alone. Its being enabled shows that the group is
        // open, so the three above are held back by their own flags.
        EXPECT_TRUE(controle(j, "tbsServicos", QStringLiteral("cbxCatIRRFTerc"))->isEnabled());
        controle<QCheckBox>(j, "tbsServicos", QStringLiteral("RetentorTributosContratacao"))->click();
        // Now both conditions hold: the group is on, and so is the flag for contracting or for
        // SEST-SENAT. The same three controls must open.
        controle<QCheckBox>(j, "tbsServicos", QStringLiteral("RetemSestSenatRPA"))->click();
        for (const char *nome : {"cbxCatRetPISContratacaoTerc", "cbxCatRetCSLLContratacaoTerc", "cbxCatSestSenatRPATerc"})
            EXPECT_TRUE(controle(j, "tbsServicos", QString::fromLatin1(nome))->isEnabled()) << nome;

        // A lookup whose table is missing stays disabled whatever the rule says.
        auto *documento = controle(j, "tbsServicos", QStringLiteral("cbxDocSestSenat"));
        // RetemSestSenatRPA was ticked above, and the category beside this lookup is enabled, so
        // the missing table is the only reason left for it to be disabled.
        EXPECT_FALSE(documento->isEnabled());
        EXPECT_TRUE(documento->toolTip().startsWith(QStringLiteral("Indisponível"))) << documento->toolTip().toStdString();
        EXPECT_TRUE(controle(j, "tbsServicos", QStringLiteral("cbxCatSestSenatRPA"))->isEnabled());
        j.btnCancelar->click();
    });
}

// Each lookup is given one row it must offer and one it must leave out, so both a missing filter
// and a missing row are noticed.
TEST_F(OpcoesFiscais, DocumentosEPessoasVemDoBancoGeral)
{
    {
        // The rows go into the general database, not the company's, and before abrir(), so the
        // lookups find them on opening.
        db::Connection geral;
        geral.setConnectionString(conexao(kAdmin, kSenha).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                                  QStringLiteral("Initial Catalog=TabelasQVR")));
        geral.open();
        geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, Tipo) values ('NFS', 'Nota de serviço', 'Despesa')"));
        geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, Tipo) values ('DUP', 'Duplicata', 'Receita')"));
        geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Prefeitura', 'N'), "
                                     "(8, 'Encerrada', 'S')"));
        geral.close();
    }
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    opcoes([&](TOpcoesSF &j) {
        // The same filter is checked on two pages, because each page has its own document lookup.
        for (auto [pagina, nome] : {std::pair{"tbsServicos", "cbxDocISS"}, {"tbsICMSeIPI", "cbxDocDIFAL"}}) {
            auto *documento = controle<QComboBox>(j, pagina, QString::fromLatin1(nome));
            ASSERT_NE(documento, nullptr) << nome;
            EXPECT_TRUE(documento->isEnabled()) << nome << ": " << documento->toolTip().toStdString();
            // Blank entries are passed over and the rest is compared as a whole list. That proves
            // 'Nota de serviço' present and 'Duplicata' absent in one step.
            QStringList itens;
            for (int i = 0; i < documento->count(); ++i)
                if (!documento->itemText(i).isEmpty())
                    itens << documento->itemText(i);
            // Expense documents only.
            EXPECT_EQ(itens, QStringList{QStringLiteral("Nota de serviço")}) << nome;
        }
        // Active registrations only.
        auto *pessoa = controle<QComboBox>(j, "tbsServicos", QStringLiteral("cbxForISS"));
        ASSERT_NE(pessoa, nullptr);
        EXPECT_TRUE(pessoa->isEnabled()) << pessoa->toolTip().toStdString();
        // The name is searched as part of the item's text, which may hold more than the name.
        // findText returns -1 when nothing matches, so 0 or more means listed and below 0 means
        // left out.
        EXPECT_GE(pessoa->findText(QStringLiteral("Prefeitura"), Qt::MatchContains), 0);
        EXPECT_LT(pessoa->findText(QStringLiteral("Encerrada"), Qt::MatchContains), 0);
        j.btnCancelar->click();
    });
}

// A rule that crosses two options: turning UsarAdiantamento off must disable AbaterAdiantamentoTF
// and also clear it, on the screen and in the table.
TEST_F(OpcoesFiscais, SemAdiantamentoNaoSeAbateAdiantamento)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    opcoes([&](TOpcoesSF &j) {
        // Sets the option through its field, without its control. edit() is called only from
        // Browse, because on the second call the dataset is already being edited.
        auto usarAdiantamento = [&j](const char *v) {
            if (j.tblParFN.state() == db::DatasetState::Browse)
                j.tblParFN.edit();
            j.tblParFN.fieldByName(QStringLiteral("UsarAdiantamento")).setValue(QString::fromLatin1(v));
        };
        auto *abater = controle<QCheckBox>(j, "tbsServicos", QStringLiteral("AbaterAdiantamentoTF"));
        ASSERT_NE(abater, nullptr);
        usarAdiantamento("S");
        EXPECT_TRUE(abater->isEnabled());
        // The stored value may be either one, so the box is clicked only when it is still
        // unticked.
        if (!abater->isChecked())
            abater->click();
        EXPECT_TRUE(abater->isChecked());
        // With the box ticked, the option goes off. Disabling alone would not be enough, since a
        // box left ticked would still save 'S'.
        usarAdiantamento("N");
        EXPECT_FALSE(abater->isEnabled());
        EXPECT_FALSE(abater->isChecked());
        j.btnOK->click();
    });
    // Read after OK, this shows that the automatic untick reached the field and was not only
    // drawn.
    EXPECT_EQ(valor(QStringLiteral("select AbaterAdiantamentoTF from PARFN")).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("select UsarAdiantamento from PARFN")).toString(), QStringLiteral("N"));
}

// Changes one or more values of each kind on all four pages, applies them together and reads every
// one back from its own table.
TEST_F(OpcoesFiscais, ValoresAplicadosChegamASuasTabelas)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    opcoes([&](TOpcoesSF &j) {
        // Aplicar follows pending changes: it is off on opening, on after the first change and off
        // again once the changes are applied.
        EXPECT_FALSE(j.btnAplicar->isEnabled());
        desmarcada(j, "tbsICMSeIPI", "SubstitutoTributario")->click();
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        desmarcada(j, "tbsICMSeIPI", "PermiteDigitarNumeroEmNFe")->click();
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the lambda
        // emits it itself. A text that is not in the list gives index -1 and stops at the ASSERT.
        auto escolher = [](QComboBox *lista, const QString &texto) {
            ASSERT_NE(lista, nullptr);
            lista->setCurrentIndex(lista->findText(texto));
            ASSERT_GE(lista->currentIndex(), 0) << texto.toStdString();
            lista->activated(lista->currentIndex());
        };
        // The text shown and the value stored can differ: 'Outros valores' is stored as it stands,
        // while 'Na quitação' below is stored as 'Q'.
        escolher(controle<QComboBox>(j, "tbsICMSeIPI", QStringLiteral("cbxIPINasEntradas")), QStringLiteral("Outros valores"));
        escolher(controle<QComboBox>(j, "tbsServicos", QStringLiteral("cbxTratarTributosFederais")),
                 QStringLiteral("Na quitação"));
        auto *base = controle<QLineEdit>(j, "tbsServicos", QStringLiteral("edtSegSocialPorcBase"));
        ASSERT_NE(base, nullptr);
        base->setFocus();
        // The old content is selected so that the typed digits replace it and are not added to it.
        base->selectAll();
        QTest::keyClicks(base, QStringLiteral("20"));
        // The main option is ticked first: while it is off the suppression group is disabled, and
        // click() does nothing on a disabled box.
        desmarcada(j, "tbsOperacional", "UsarSimplificaçãoOperacional")->click();
        desmarcada(j, "tbsOperacional", "SuprimirGuiaQuitação")->click();
        auto *almoco = controle<QTimeEdit>(j, "tbsTransportes", QStringLiteral("tmeAlmoçoInicioJornada"));
        ASSERT_NE(almoco, nullptr);
        almoco->setTime(QTime(11, 30));
        auto *reembolso = controle<QLineEdit>(j, "tbsTransportes", QStringLiteral("edtValorAlmoço"));
        ASSERT_NE(reembolso, nullptr);
        reembolso->setFocus();
        reembolso->selectAll();
        QTest::keyClicks(reembolso, QStringLiteral("35"));
        // click() from code moves no focus, so the cursor is still in the amount box. The 35 typed
        // there must reach the table all the same.
        j.btnAplicar->click();
        EXPECT_FALSE(j.btnAplicar->isEnabled()) << mostrado().toStdString();
        j.btnOK->click();
    });
    EXPECT_EQ(valor(QStringLiteral("select SubstitutoTributario from PARFN")).toString(), QStringLiteral("S"));
    // Ticked means the number may not be typed.
    EXPECT_EQ(valor(QStringLiteral("select PermiteDigitarNumeroEmNFe from PEMPRESA")).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("select IPINasEntradas from PARFN")).toString(), QStringLiteral("Outros valores"));
    EXPECT_EQ(valor(QStringLiteral("select TratarTributosFederais from PARFN")).toString(), QStringLiteral("Q"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select SegSocialPorcBase from PEMPRESA")).toDouble(), 20.0);
    EXPECT_EQ(valor(QStringLiteral("select \"SuprimirGuiaQuitação\" from PARFN")).toString(), QStringLiteral("S"));
    // The column gives back a date and a time, and only the time of day is compared.
    EXPECT_EQ(valor(QStringLiteral("select \"AlmoçoInicioJornada\" from PARTS")).toDateTime().time(), QTime(11, 30));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select \"ValorAlmoço\" from PARTS")).toDouble(), 35.0);
    EXPECT_EQ(erros, 0) << mostrado().toStdString();
}

// Follows the expression along its two ways in, assigned to the field and typed into the box. Both
// must refuse the same texts and keep the last good value.
TEST_F(OpcoesFiscais, ExpressaoDoTransporteComAsVariaveisDaPagina)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The column is added before the window opens, so that it can appear among the variables the
    // page offers.
    executar(QStringLiteral("alter table DOCRECConTrpX add Escolta numeric(15,2)"));
    opcoes([&](TOpcoesSF &j) {
        auto *lista = controle<QTreeWidget>(j, "tbsTransportes", QStringLiteral("lvwVariaveis"));
        ASSERT_NE(lista, nullptr);
        // Filled when the page is first shown.
        EXPECT_EQ(lista->topLevelItemCount(), 0);
        j.pgcOpcoes->setCurrentWidget(j.Pagina(QStringLiteral("tbsTransportes")));
        // Seven rows are indexes 0 to 6, with the added column last. This is an ASSERT because
        // item(6) is used right after it.
        ASSERT_EQ(lista->topLevelItemCount(), 7);
        EXPECT_EQ(lista->topLevelItem(6)->text(0), QStringLiteral("Escolta"));
        EXPECT_EQ(lista->topLevelItem(6)->text(1), QStringLiteral("Campos extras"));

        // The reference stays in use for the whole lambda. The dataset is put into edit before the
        // first value is assigned.
        db::Field &campo = j.tblPEmpresa.fieldByName(QStringLiteral("ExpValorConTrp"));
        j.tblPEmpresa.edit();
        campo.setAsString(QStringLiteral("Peso*Frete"));
        EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Frete"));
        // A comparison and an empty text are both refused with EErro, and after each one the field
        // must still hold the earlier expression.
        for (const QString &recusada : {QStringLiteral("Peso>0"), QString()}) {
            EXPECT_THROW(campo.setAsString(recusada), EErro) << recusada.toStdString();
            EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Frete"));
        }
        // Accepted only if the added column counts as a variable in the check, and not just in the
        // list on the page.
        campo.setAsString(QStringLiteral("Peso*Frete+Escolta"));

        // Typed into its box, a refused value is shown when the box is left and the field keeps
        // the value it had.
        auto *edicao = controle<QLineEdit>(j, "tbsTransportes", QStringLiteral("edtExpValorConTrp"));
        ASSERT_NE(edicao, nullptr);
        edicao->setFocus();
        edicao->selectAll();
        QTest::keyClicks(edicao, QStringLiteral("Peso>0"));
        // Typing alone leaves the field untouched. The text is checked and handed over when the
        // box is left, which sair() brings about.
        EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Frete+Escolta"));
        sair(edicao);
        // The refusal may show up as a message or in the error count, and either one is enough
        // here.
        EXPECT_TRUE(mostrado().contains(QStringLiteral("Expressão não é válida")) || erros > 0) << mostrado().toStdString();
        EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Frete+Escolta"));
        // After a refusal the same box must still take a valid expression, so the failed text
        // leaves nothing blocked.
        edicao->setFocus();
        edicao->selectAll();
        QTest::keyClicks(edicao, QStringLiteral("Peso*Frete"));
        sair(edicao);
        EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Frete"));
        j.btnOK->click();
    });
    EXPECT_EQ(valor(QStringLiteral("select ExpValorConTrp from PEMPRESA")).toString(), QStringLiteral("Peso*Frete"));
}

TEST_F(OpcoesFiscais, LinksDasPaginas)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    QStringList historicos, outrasJanelas;
    // Receives the windows that the links open while the options window is up. It answers the
    // history dialog with a text and OK, and any other window is noted by class name and
    // cancelled.
    outras = [&](QWidget *w) {
        if (auto *d = qobject_cast<THistoricoExpressao *>(w)) {
            historicos << d->windowTitle();
            // The inner quotes belong to the expression, which makes it a fixed text. They are
            // stored too, as the value read from PARHIS at the end shows.
            d->edtHistorico->setText(QStringLiteral("'COFINS retido'"));
            d->btnOK->click();
            return ui::modalResult(d);
        }
        outrasJanelas << QString::fromLatin1(w->metaObject()->className());
        // The class is tested by name, so its header is not needed. Only this window adds its
        // title, which is why the list compared further down has two entries.
        if (w->inherits("TManutencaoCamposExtras"))
            outrasJanelas << w->windowTitle();
        return int(ui::ModalResult::Cancel);
    };
    opcoes([&](TOpcoesSF &j) {
        // The history expressions of the sales withholdings.
        auto *h = controle<QPushButton>(j, "tbsServicos", QStringLiteral("lnkHistoricoCOFINSVenda"));
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->isEnabled());
        h->click();
        EXPECT_EQ(historicos, QStringList{QStringLiteral("COFINS na venda de serviço")});
        // Accepting the dialog counts as a change to the options, so there is something to apply.
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        for (const char *nome : {"lnkHistoricoRetencaoCSLLVenda", "lnkHistoricoPISVenda"})
            EXPECT_TRUE(controle(j, "tbsServicos", QString::fromLatin1(nome))->isEnabled()) << nome;

        // The models kept in PARFN open their designer.
        struct Modelo {
            const char *pagina, *nome;
        } modelos[] = {{"tbsICMSeIPI", "lnkModeloDanfeConferencia"}, {"tbsICMSeIPI", "lnkModeloDamdfeConferencia"},
                       {"tbsICMSeIPI", "lnkModeloDanfeNFCeConferencia"}, {"tbsServicos", "lnkModeloBHISSDigital"},
                       {"tbsServicos", "lnkModeloDanfeNfseConferencia"}, {"tbsServicos", "lnkModeloDanfeNfseCancelado"},
                       {"tbsServicos", "lnkModeloDirf"}};
        for (const Modelo &m : modelos) {
            auto *link = controle<QPushButton>(j, m.pagina, QString::fromLatin1(m.nome));
            ASSERT_NE(link, nullptr) << m.nome;
            EXPECT_TRUE(link->isEnabled()) << m.nome;
            // Cleared for each link, so a size of 1 means that this very click opened exactly one
            // window.
            outrasJanelas.clear();
            link->click();
            EXPECT_EQ(outrasJanelas.size(), 1) << m.nome << ": " << outrasJanelas.join(u',').toStdString();
            // value(0) gives an empty text on an empty list, so a link that opened nothing fails
            // both checks without reading past the end.
            EXPECT_EQ(outrasJanelas.value(0), QStringLiteral("report::Designer")) << m.nome;
        }
        EXPECT_EQ(erros, 0) << mostrado().toStdString();

        // The transport document's extra columns, once the option is ticked.
        auto *extras = controle<QPushButton>(j, "tbsTransportes", QStringLiteral("lnkCamposExtrasConTrp"));
        ASSERT_NE(extras, nullptr);
        desmarcada(j, "tbsTransportes", "UsarCamposExtrasConTrp")->click();
        // This has to stop the lambda, because a click on a disabled link would open nothing and
        // the list below would fail for another reason.
        ASSERT_TRUE(extras->isEnabled());
        outrasJanelas.clear();
        extras->click();
        EXPECT_EQ(outrasJanelas, (QStringList{"TManutencaoCamposExtras", "Campos: Manutenção da tabela [Conhecimento de Transporte]"}));
        j.btnOK->click();
    });
    // OK saved both results of the visit: the expression accepted in the dialog and the option
    // ticked for the extra columns.
    EXPECT_EQ(valor(QStringLiteral("select COFINSVenda from PARHIS")).toString(), QStringLiteral("'COFINS retido'"));
    EXPECT_EQ(valor(QStringLiteral("select UsarCamposExtrasConTrp from PEMPRESA")).toString(), QStringLiteral("S"));
}

}
