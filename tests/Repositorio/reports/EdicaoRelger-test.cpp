// The user SQL report editor on the company database's own RELGER, RELGERParams and PrgAgr:
// the routine's link, the kinds of report, the refusal of statements that do more than read
// and the save of a report with its parameters.
#include "Repositorio/reports/EdicaoRelger.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Texto.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "Repositorio/forms/dialogos/EdicaoSerie.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/reports/RelatorioSQLcomFr.h"
#include "platform/report/Designer.h"
#include "platform/report/Edicao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QToolButton>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

class EdicaoRelger : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Registered after the base has prepared the database and before any report is saved; the
        // tests here count on new reports being numbered.
        database::RegistrarProcedimentosDeNumeracao();
    }

    // Takes what follows the word select, so Valor("count(*) from RELGER") runs "select count(*)
    // from RELGER". No row gives an invalid QVariant, which reads as 0 or as an empty text in the
    // callers. The text is pasted into the statement as it is.
    static QVariant Valor(const QString &consulta)
    {
        db::Dataset q(QStringLiteral("qryValor"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select ") + consulta);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // tabela may carry a condition as well, as in "RELGERParams where idRELGER = 8".
    static int Contar(const QString &tabela) { return Valor(QStringLiteral("count(*) from ") + tabela).toInt(); }

    // parametros is set between single quotes in the statement, so it must not contain one. The
    // new id is read back as the largest, which holds because the row has just been added.
    static int CriarRotina(const QString &parametros)
    {
        Criar(QStringLiteral("INSERT INTO PrgAgr (Nome, Linguagem, Tipo, Parametros) VALUES ('Frota', 'Pascal', 'Relatório', '%1')")
                  .arg(parametros));
        return Valor(QStringLiteral("max(idPrgAgr) from PrgAgr")).toInt();
    }
    static QString ParametrosDaRotina(int id)
    {
        return Valor(QStringLiteral("Parametros from PrgAgr where idPrgAgr = %1").arg(id)).toString();
    }

    // What the operator types: the kind through the combo, the statement in the memo.
    static void Preencher(TEdicaoRelger &e, const QString &titulo, int tipo, const QString &sql)
    {
        e.TabelaEdicao.fieldByName(QStringLiteral("TITULO")).setValue(titulo);
        e.edtVersao->setCurrentIndex(tipo);
        // QComboBox sends activated only when a user picks an item, not from setCurrentIndex, so
        // the signal is sent by hand for the editor to react as it would to the operator.
        emit e.edtVersao->activated(tipo);
        e.edtComandoSQL->setPlainText(sql);
    }
    // Adds one parameter row to the editor's own dataset. nome serves both as the caption and as
    // the name, which has to match the ":name" in the statement.
    static void Parametro(TEdicaoRelger &e, int ordem, const QString &nome, const QString &tipo)
    {
        db::Dataset &p = e.qryRELGERParams;
        p.append();
        p.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        p.fieldByName(QStringLiteral("Legenda")).setValue(nome);
        p.fieldByName(QStringLiteral("Nome")).setValue(nome);
        p.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        p.fieldByName(QStringLiteral("Like")).setValue(QStringLiteral("N"));
        p.post();
    }
};

TEST_F(EdicaoRelger, RotinaSemRelatorioGanhaONumeroAoConfirmarECancelarANaoAltera)
{
    // A report already stored: the new one is numbered past it.
    Criar(QStringLiteral("INSERT INTO RELGER (NUMERO, TITULO, VERSAO) VALUES (7, 'Antigo', 'DBX')"));
    // A pair with a blank is quoted whole, as comma texts are written.
    const QString original = QStringLiteral("Versao=1,\"Titulo=Frota ativa\"");
    // Two routines with the same parameters, one for each way out of the editor, so the cancelled
    // one can be compared with the untouched text.
    const int cancelada = CriarRotina(original);
    const int confirmada = CriarRotina(original);

    QString titulo;
    {
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto &e = *qobject_cast<TEdicaoRelger *>(w);
            titulo = e.windowTitle();
            Preencher(e, QStringLiteral("Frota"), 1, QStringLiteral("select * from PrgAgr"));
            return int(ui::ModalResult::Cancel);
        });
        EXPECT_FALSE(EditarRelger(cancelada));
    }
    EXPECT_EQ(titulo, QStringLiteral("Novo relatório"));
    // The exact text is compared, so even rewriting it with other quoting would count as a change.
    EXPECT_EQ(ParametrosDaRotina(cancelada), original);
    // Only the report stored at the start is there; opening and cancelling left no half-made row.
    EXPECT_EQ(Contar(QStringLiteral("RELGER")), 1);

    QString cancelar;
    {
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto &e = *qobject_cast<TEdicaoRelger *>(w);
            cancelar = e.btnCancelar->text();
            Preencher(e, QStringLiteral("Frota"), 1, QStringLiteral("select * from PrgAgr"));
            // QPushButton's click does nothing on a disabled button, so the controls are brought
            // up to date with the typed values first.
            e.AtualizarControles();
            e.btnOK->click();
            // Returns the result that the OK button left on the window. If the save were refused,
            // EditarRelger would not be told Ok and the check below would fail.
            return ui::modalResult(w);
        });
        EXPECT_TRUE(EditarRelger(confirmada)) << presenter.texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(cancelar, QStringLiteral("Cancelar"));
    // The highest number stored was 7, so the new report is 8. Index 1 of the combo is the kind
    // stored as DBX.
    EXPECT_EQ(Valor(QStringLiteral("TITULO from RELGER where NUMERO = 8")).toString(), QStringLiteral("Frota"));
    EXPECT_EQ(Valor(QStringLiteral("VERSAO from RELGER where NUMERO = 8")).toString(), QStringLiteral("DBX"));
    const QString depois = ParametrosDaRotina(confirmada);
    // Confirming adds the id pair to the routine and keeps the others. Titulo stays "Frota ativa",
    // the routine's own value, although the report's title is "Frota".
    EXPECT_EQ(ObterValorDeParametro(QStringLiteral("id"), depois), QStringLiteral("8"));
    EXPECT_EQ(ObterValorDeParametro(QStringLiteral("Versao"), depois), QStringLiteral("1"));
    EXPECT_EQ(ObterValorDeParametro(QStringLiteral("Titulo"), depois), QStringLiteral("Frota ativa"));

    // Opened again through its routine, the report is found by its number.
    {
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto &e = *qobject_cast<TEdicaoRelger *>(w);
            // Title, report name, kind and statement are joined with bars so that one comparison
            // below covers them all.
            titulo = e.windowTitle() + u'|' + e.TabelaEdicao.fieldByName(QStringLiteral("TITULO")).asString() + u'|'
                     + e.edtVersao->currentText() + u'|' + e.edtComandoSQL->toPlainText();
            return int(ui::ModalResult::Cancel);
        });
        EXPECT_FALSE(EditarRelger(confirmada));
    }
    EXPECT_EQ(titulo, QStringLiteral("Relatório: Edição|Frota|Direta - Só com a tela de parâmetros|select * from PrgAgr"));
    // Cancelling an existing report must leave the link as it was, id included.
    EXPECT_EQ(ParametrosDaRotina(confirmada), depois);
}

// A statement and a text layout are read by their columns: both editors write in a font of one
// width, whichever family the machine matched for the fixed font.
TEST_F(EdicaoRelger, EditoresDeComandoEDeLayoutTemFonteDePassoFixo)
{
    TEdicaoRelger relger;
    TRelatorioFrpFTO fto;
    for (QPlainTextEdit *editor : {relger.edtComandoSQL, fto.edtFTO}) {
        SCOPED_TRACE(editor->objectName().toStdString());
        // QFontInfo describes the font the system really matched, which can differ from the one
        // the editor asked for.
        const QFontInfo info(editor->font());
        EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
        const QFontMetricsF m(editor->font());
        // Ten of the narrowest letter must take as much room as ten of the widest, which checks
        // the pitch by measuring and not only by the font's own claim.
        EXPECT_EQ(m.horizontalAdvance(QStringLiteral("iiiiiiiiii")), m.horizontalAdvance(QStringLiteral("WWWWWWWWWW")))
            << info.family().toStdString();
    }
}

TEST_F(EdicaoRelger, TipoDecideAbaDeParametrosEEdicaoDoModelo)
{
    struct Caso {
        const char *nome;
        // Matters for the cases without a kind: choosing none leaves the parameters tab as the
        // kind before it left it.
        int anterior;   // the kind chosen before, -1 none
        int tipo;       // -1: none chosen
        const char *sql;
        // What is expected after the change: the pages enabled, the parameters tab visible, the
        // model editor offered.
        bool paginas, aba, modelo;
    };
    // Kinds 0 and 1 show the tab and offer the model. Kind 2 hides the tab and offers the model
    // only without a statement, and "  \\n " counts as none. With kind -1 the tab stays visible
    // after kind 0 and hidden after kind 3.
    const Caso casos[] = {
        {"padrão", -1, 0, "select 1", true, true, true},
        {"direta", 2, 1, "select 1", true, true, true},
        {"fr3 com comando", 0, 2, "select 1", true, false, false},
        {"fr3 sem comando", 0, 2, "  \n ", true, false, true},
        {"fr", 0, 3, "", true, false, false},
        {"nenhum após padrão: aba fica", 0, -1, "", false, true, false},
        {"nenhum após fr: aba fica oculta", 3, -1, "", false, false, false},
    };
    TEdicaoRelger e;
    db::Field &versao = e.TabelaEdicao.fieldByName(QStringLiteral("VERSAO"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // -1 becomes a null value in the row; other kinds become the text that TiposDeRelger keeps
        // at that index.
        auto valor = [](int tipo) { return tipo < 0 ? QVariant() : QVariant(QString::fromUtf8(TiposDeRelger[tipo].valor)); };
        // The kind reaches the combo from the row, as when a report is loaded.
        versao.setValue(valor(c.anterior));
        // One editor serves all the cases, so each sets the earlier kind first, then its
        // statement, and only then the kind under test. In another order the result would depend
        // on the case before.
        e.edtComandoSQL->setPlainText(QString::fromLatin1(c.sql));
        versao.setValue(valor(c.tipo));
        EXPECT_EQ(e.edtVersao->currentIndex(), c.tipo);
        EXPECT_EQ(e.pgcComplemento->isEnabled(), c.paginas);
        EXPECT_EQ(e.AbaDeParametrosVisivel(), c.aba);
        EXPECT_EQ(e.lblEditarModelo->isEnabled(), c.modelo);
    }
    // Typing a statement into an "fr3" report takes the model editor away at once.
    versao.setValue(QStringLiteral("Fastreport 3"));
    e.edtComandoSQL->setPlainText(QString());
    EXPECT_TRUE(e.lblEditarModelo->isEnabled());
    // The kind is not touched here, so the change of text alone has to update the controls.
    e.edtComandoSQL->setPlainText(QStringLiteral("select 1"));
    EXPECT_FALSE(e.lblEditarModelo->isEnabled());
}

// "Editar modelo" of a DBX report asks the parameters, designs on the statement's rows and
// leaves the model in the row, which the editor's save stores; a save as leaves MODELO alone.
TEST_F(EdicaoRelger, EditarModeloNoDesignerSobreAsLinhasDoComando)
{
    // Two of the three vehicles are active, so 2 rows in the designer show that the parameter's
    // value reached the statement.
    Criar(QStringLiteral("CREATE TABLE Frota(Placa VARCHAR(8), Ativo CHAR(1));"
                         "INSERT INTO Frota VALUES ('AAA1111', 'S'), ('BBB2222', 'N'), ('CCC3333', 'S');"));
    TEdicaoRelger e;
    Preencher(e, QStringLiteral("Frota"), 1, QStringLiteral("select Placa from Frota where Ativo = :ATIVO"));
    Parametro(e, 1, QStringLiteral("ATIVO"), QStringLiteral("C"));
    const QString arquivo = tmp.caminho(QStringLiteral("frota.xml"));
    auto dialogo = TRelatorioBase::DefinirDialogoDeModelo([&](QWidget *, const QString &, bool) { return arquivo; });
    QString legenda, titulo, variavel;
    // Stays -1 when the designer's report has no dataset named SQL.
    int linhas = -1;
    QByteArray salvo;
    // Two windows come up in turn: the one asking the parameters, which is filled and accepted,
    // and then the designer.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        if (auto *p = qobject_cast<TRelatorioSQLcomFrTela *>(w)) {
            legenda = p->windowTitle();
            // ATIVO is the only parameter declared, so it sits on the first line.
            p->DataInspector->line(0).setText(QStringLiteral("S"));
            return int(ui::ModalResult::Ok);
        }
        auto *d = qobject_cast<report::Designer *>(w);
        EXPECT_TRUE(d);
        if (!d)
            return int(ui::ModalResult::Cancel);
        titulo = d->report().fileName();
        // The value typed for a parameter is also offered to the model as a variable of the same
        // name.
        if (const report::Variable *v = d->report().variables().find(QStringLiteral("ATIVO")))
            variavel = v->value.toString();
        if (report::ReportDataset *sql = d->report().findDataset(QStringLiteral("SQL"))) {
            linhas = 0;
            for (sql->first(); !sql->eof(); sql->next())
                ++linhas;
        }
        if (d->editor().pageNames().isEmpty())
            d->editor().addPage();
        const QString pagina = d->editor().pageNames().constFirst();
        d->editor().addDataBand(pagina, report::BandType::MasterData, QStringLiteral("SQL"), QStringLiteral("bndDados"));
        d->editor().addMemo(QStringLiteral("bndDados"), QRectF(0, 0, 80, 12), QStringLiteral("[SQL.\"Placa\"]"));
        EXPECT_TRUE(d->save(false));
        // Taken between the plain save and the save as, so comparing it with MODELO later shows
        // that the second memo went to the file only.
        salvo = e.TabelaEdicao.fieldByName(QStringLiteral("MODELO")).asBytes();
        d->editor().addMemo(QStringLiteral("bndDados"), QRectF(100, 0, 80, 12), QStringLiteral("só no arquivo"));
        EXPECT_FALSE(d->save(true));
        return int(ui::ModalResult::Cancel);
    });
    // The windows run inside this call, so everything the runner records is ready on the next
    // line.
    e.lblEditarModelo->click();
    TRelatorioBase::DefinirDialogoDeModelo(dialogo);
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(legenda, QStringLiteral("Frota: Parâmetros"));
    EXPECT_EQ(titulo, QStringLiteral("Frota"));
    EXPECT_EQ(variavel, QStringLiteral("S"));
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(QFile::exists(arquivo));
    ASSERT_FALSE(salvo.isEmpty());
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("MODELO")).asBytes(), salvo);

    QString mensagem;
    int chave = 0;
    // Errors come back in mensagem, which stays empty on success, and chave receives the new
    // report's number.
    e.GravarRegistro(false, mensagem, &chave, true);
    ASSERT_EQ(mensagem, QString());
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select MODELO from RELGER where NUMERO = %1").arg(chave));
    q.open();
    EXPECT_EQ(q.field(0).asBytes(), salvo);
}

// A "Fastreport 3" report without a statement is the model alone: no parameters are asked.
TEST_F(EdicaoRelger, EditarModeloDeListagemSemComando)
{
    TEdicaoRelger e;
    Preencher(e, QStringLiteral("Lista"), 2, QString());
    // A parameter is declared on purpose: with no statement to use it, it must not be asked.
    Parametro(e, 1, QStringLiteral("X"), QStringLiteral("C"));
    QStringList abertas;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        // Records every window opened, so a list holding only the designer proves that no
        // parameter window came up before it.
        abertas << QString::fromLatin1(w->metaObject()->className());
        if (auto *d = qobject_cast<report::Designer *>(w)) {
            d->editor().addPage();
            EXPECT_TRUE(d->save(false));
        }
        return int(ui::ModalResult::Cancel);
    });
    e.lblEditarModelo->click();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("report::Designer")});
    EXPECT_FALSE(e.TabelaEdicao.fieldByName(QStringLiteral("MODELO")).isNull());
}

// The values a parameter may take are edited element by element from the cell's button.
TEST_F(EdicaoRelger, ValoresAssumidosPelosElementosDaSerie)
{
    TEdicaoRelger e;
    Preencher(e, QStringLiteral("Frota"), 0, QStringLiteral("select 1"));
    Parametro(e, 1, QStringLiteral("SITUACAO"), QStringLiteral("C"));
    TGradeEdicao *grade = e.grdRELGERParams;
    int coluna = -1;
    // The column is found through its field's name, so the test doesn't depend on the grid's
    // layout. fieldAtColumn may give null, which the condition skips.
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (db::Field *f = grade->fieldAtColumn(c); f && f->fieldName() == u"ValoresAssumidos")
            coluna = c;
    ASSERT_GE(coluna, 0);
    // Without a current cell the row is -1, and the first row is taken instead.
    const QModelIndex celula = grade->model()->index(grade->currentIndex().row() < 0 ? 0 : grade->currentIndex().row(), coluna);
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    // Once edit has opened the cell, indexWidget returns its editor, and the button is a child of
    // that editor.
    QWidget *editor = grade->indexWidget(celula);
    ASSERT_TRUE(editor);
    auto *botao = editor->findChild<QToolButton *>(QStringLiteral("btnValoresAssumidos"));
    ASSERT_TRUE(botao);
    QStringList vistos;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoSerie *>(w);
        EXPECT_TRUE(d);
        if (!d)
            return int(ui::ModalResult::Cancel);
        vistos = d->Elementos();
        // The blank in "Em uso" makes it come back quoted in the field, Ativo,"Em uso", while the
        // first element needs no quotes.
        d->DefinirElementos({QStringLiteral("Ativo"), QStringLiteral("Em uso")});
        d->btnOk->click();
        return d->result();
    });
    botao->click();
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(vistos.isEmpty());
    EXPECT_EQ(e.qryRELGERParams.fieldByName(QStringLiteral("ValoresAssumidos")).asString(),
              QStringLiteral("Ativo,\"Em uso\""));
}

TEST_F(EdicaoRelger, ComandoQueNaoEhUmSelectUnicoEhRecusadoSemRodar)
{
    const int rotina = CriarRotina(QStringLiteral("Versao=1"));
    // Different shapes of the same refusal: a plain delete, a second statement after a semicolon,
    // one without it, an update, and a select that would create a table.
    const char *const comandos[] = {
        "delete from PrgAgr",
        "select 1; delete from PrgAgr",
        "select 1 delete from PrgAgr",
        "update PrgAgr set Nome = 'x'",
        "select * into Copia from PrgAgr",
    };
    for (const char *comando : comandos) {
        SCOPED_TRACE(comando);
        TEdicaoRelger e;
        Preencher(e, QStringLiteral("Perigoso"), 0, QString::fromLatin1(comando));
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        // The refusal comes as a message and not as an exception, and it has to be this one, so
        // that an error from the database doesn't pass for a refusal.
        EXPECT_TRUE(mensagem.contains(QStringLiteral("único comando SELECT"))) << mensagem.toStdString();
        // The record is still being inserted, so the operator can correct the statement and save
        // again.
        EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
        EXPECT_EQ(Contar(QStringLiteral("RELGER")), 0);
        // The routine is still there, so no delete ran, and its name below is unchanged, so the
        // update didn't run either.
        EXPECT_EQ(Contar(QStringLiteral("PrgAgr")), 1);
        EXPECT_EQ(Valor(QStringLiteral("Nome from PrgAgr where idPrgAgr = %1").arg(rotina)).toString(), QStringLiteral("Frota"));
    }
    // A SELECT the database cannot run stops the save with the database's own message.
    TEdicaoRelger e;
    Preencher(e, QStringLiteral("Errado"), 0, QStringLiteral("select Nada from TabelaQueNaoExiste"));
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);
    // The message has to name the table; the wording around it is the database's and is not
    // checked.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("TabelaQueNaoExiste"), Qt::CaseInsensitive)) << mensagem.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("RELGER")), 0);
}

// What the engine keeps of its own (the server folder's paths, the whole schema, the server's
// catalogue) is no table of a user's report: the save stops naming it as missing.
TEST_F(EdicaoRelger, CatalogoDoMotorNaoEhTabelaDeUmRelatorio)
{
    // Each statement is paired with the name the message must quote, schema included where there
    // is one.
    const char *const comandos[][2] = {
        {"select * from pragma_database_list", "pragma_database_list"},
        {"select name from sqlite_master", "sqlite_master"},
        {"select * from pg_catalog.pg_class", "pg_catalog.pg_class"},
    };
    for (const auto &[comando, nome] : comandos) {
        SCOPED_TRACE(comando);
        TEdicaoRelger e;
        Preencher(e, QStringLiteral("Catálogo"), 0, QString::fromLatin1(comando));
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        // The message is the one for a table that doesn't exist, so the user is not told that the
        // name means something to the engine.
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Invalid object name '%1'.").arg(QLatin1String(nome)))) << mensagem.toStdString();
        // The names of the database's files must not show up in the message.
        EXPECT_FALSE(mensagem.contains(QLatin1String(".db"))) << mensagem.toStdString();
        EXPECT_EQ(Contar(QStringLiteral("RELGER")), 0);
    }
}

TEST_F(EdicaoRelger, SelectComParametrosGravaComOsParametrosNoNovoNumero)
{
    // Gives PrgAgr a row, so the statement below has something to read.
    CriarRotina(QStringLiteral("Versao=1"));
    TEdicaoRelger e;
    // Each parameter appears twice in the statement but is declared once, so two rows are expected
    // in RELGERParams, not four.
    Preencher(e, QStringLiteral("Rotinas"), 0,
              QStringLiteral("select Nome from PrgAgr where (idPrgAgr = :ROTINA or :ROTINA is null) and (Nome = :NOME or :NOME is null)"));
    Parametro(e, 1, QStringLiteral("ROTINA"), QStringLiteral("I"));
    Parametro(e, 2, QStringLiteral("NOME"), QStringLiteral("C"));
    QString mensagem;
    int chave = 0;
    e.GravarRegistro(false, mensagem, &chave, true);
    ASSERT_EQ(mensagem, QString());
    ASSERT_GT(chave, 0);
    EXPECT_EQ(Valor(QStringLiteral("TITULO from RELGER where NUMERO = %1").arg(chave)).toString(), QStringLiteral("Rotinas"));
    // The parameters were entered before the report had a number, so the save has to give them the
    // new one.
    EXPECT_EQ(Contar(QStringLiteral("RELGERParams where idRELGER = %1").arg(chave)), 2);
    EXPECT_EQ(Valor(QStringLiteral("Tipo from RELGERParams where idRELGER = %1 and Nome = 'ROTINA'").arg(chave)).toString(),
              QStringLiteral("I"));
    // The whole table also counts 2, so no parameter was left under another number or without one.
    EXPECT_EQ(Contar(QStringLiteral("RELGERParams")), 2);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(e.qryRELGERParams.recordCount(), 2);
    // The editor's own rows must be settled too: still two, with nothing waiting, so a second save
    // would not store them again.
    EXPECT_FALSE(e.qryRELGERParams.updatesPending());
}

}
