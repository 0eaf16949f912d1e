// The history expression editor and the transport value expression, on fields of a real
// server folder.
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/ExpressaoDoTransporte.h"
#include "mainwindow/servicos/HistoricoExpressao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Expression.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// The fixture keeps one row of HISTEXP open in a dataset on the company connection. Its texts
// ('antigo', 'outro', 'Peso') differ from the column default, so a test can tell a loaded value
// from a fetched default. Tests work on the dataset's edit buffer, and only an explicit post
// reaches the table.
class Expressoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use ModuloDados->Empresa. A fatal
        // gtest failure only leaves the function it happened in, so it has to be asked for here
        // before going on.
        ModuloConectado::SetUp();
        if (HasFatalFailure())
            return;
        // A history column with a literal default, as the server keeps it: quotes doubled.
        Criar(QStringLiteral("create table HISTEXP (Id integer primary key, "
                             "CSLLVenda varchar(200) default '''Ret. CSLL '' + Documento + '' de '' + NomeCadastro', "
                             "SemPadrao varchar(200), ValorTrp varchar(200))"));
        Criar(QStringLiteral("insert into HISTEXP (Id, CSLLVenda, SemPadrao, ValorTrp) values (1, 'antigo', 'outro', 'Peso')"));
        tabela = std::make_unique<db::Dataset>();
        tabela->setConnection(&ModuloDados->Empresa);
        tabela->setSql(QStringLiteral("select * from HISTEXP"));
        tabela->open();
    }
    void TearDown() override
    {
        // The dataset was given the address of the module's connection, so it is destroyed before
        // the base class tears down.
        tabela.reset();
        ModuloConectado::TearDown();
    }

    // The name passes through fromLatin1, so it has to be plain ASCII; an accented name from this
    // UTF-8 source would turn into other letters.
    db::Field &Campo(const char *nome) const { return tabela->fieldByName(QString::fromLatin1(nome)); }

    // Opens the editor on the field, types `texto`, presses OK and, when the dialog is still
    // open, Cancelar. Returns what EditarHistoricoExpressao returned; `ficouAberto` tells OK
    // left the dialog open.
    bool EditarDigitando(db::Field &campo, const QString &texto, bool &ficouAberto, QString *carregado = nullptr)
    {
        ficouAberto = false;
        // The runner stands in for the modal loop: it gets the dialog, acts on it as the operator
        // would and returns the modal result. It has to be alive while the editor is called below.
        // A dialog of another class is answered with Cancel.
        ui::ScopedModalRunner corredor([&](QWidget *w) {
            auto *d = qobject_cast<THistoricoExpressao *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Retenção de CSLL"));
            // Read before setText replaces it, since this is the only moment the text loaded from
            // the field can be seen.
            if (carregado)
                *carregado = d->edtHistorico->text();
            d->edtHistorico->setText(texto);
            d->btnOK->click();
            // A refused text leaves the result at something other than Ok. Cancelar then gives the
            // dialog a result to end with, and the caller learns of the refusal through
            // `ficouAberto`.
            if (ui::modalResult(d) != int(ui::ModalResult::Ok)) {
                ficouAberto = true;
                d->btnCancelar->click();
            }
            return ui::modalResult(d);
        });
        return EditarHistoricoExpressao(campo, QStringLiteral("Retenção de CSLL"), QStringLiteral("HISTEXP"));
    }

    std::unique_ptr<db::Dataset> tabela;
};

TEST_F(Expressoes, HistoricoGuardadoComoDigitadoOuRecusadoComADialogAberta)
{
    const QString invalida = QString::fromUtf8("Expressão não é válida");
    // Each case is typed into the same field. An accepted one has to end in the edit buffer
    // exactly as typed; a refused one has to show one error, keep the dialog open and leave the
    // field alone.
    struct Caso {
        const char *texto;
        bool aceito;
        const char *mensagem; // the start of what is shown when refused; empty: any error
    };
    const Caso casos[] = {
        {"'Ret. CSLL ' + Documento", true, ""},
        {"['Ret. CSLL ' + Documento]", true, ""}, // already in brackets: stored so
        {"Série + '/' + Histórico + ' ' + NomeBanco", true, ""},
        {"'Cheque ' + $Cheque + ' a ' + $Favorecido", true, ""},
        {"'Pago: ' + '$Cheque'", true, ""},
        {"", true, ""}, // an empty history passes
        {"Número + ValorPago", false, "Expressão não é válida"},
        {"NúmeroCadastro", false, "Expressão não é válida"},
        {"Documento = 'X'", false, "Expressão não é válida"},
        {"'Ret. ' + Documento +", false, ""},  // a syntax error of the evaluator
        {"Desconhecida + 'a'", false, ""},
    };
    for (const Caso &k : casos) {
        const QString texto = QString::fromUtf8(k.texto);
        SCOPED_TRACE(k.texto);
        // An accepted case leaves the dataset in Edit with the new text. Cancel drops that and
        // refresh reads the row again, so each case starts from 'antigo' in Browse, as the checks
        // below expect.
        tabela->cancel();
        tabela->refresh();
        presenter.shown.clear();
        bool ficouAberto = false;
        QString carregado;
        const bool ok = EditarDigitando(Campo("CSLLVenda"), texto, ficouAberto, &carregado);
        EXPECT_EQ(carregado, QStringLiteral("antigo")) << "the field's text is loaded";
        EXPECT_EQ(ok, k.aceito);
        EXPECT_EQ(ficouAberto, !k.aceito);
        if (k.aceito) {
            EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(tabela->state(), db::DatasetState::Edit) << "posting is the caller's";
            EXPECT_EQ(Campo("CSLLVenda").asString(), texto) << "as typed, without the brackets of the check";
        } else {
            // Fatal, because the next lines index the first message.
            ASSERT_EQ(presenter.shown.size(), 1u);
            EXPECT_TRUE(presenter.shown[0].exception);
            const QString mostrado = presenter.texts().value(0);
            // An empty `mensagem` only demands that the text differs from the validity message.
            // For "'Ret. ' + Documento +" the error is the evaluator's, so its wording is not
            // fixed here.
            if (*k.mensagem)
                EXPECT_EQ(mostrado, invalida);
            else
                EXPECT_NE(mostrado, invalida) << "the evaluator's own message";
            EXPECT_EQ(tabela->state(), db::DatasetState::Browse);
            EXPECT_EQ(Campo("CSLLVenda").asString(), QStringLiteral("antigo"));
        }
    }
    // What OK wrote is the caller's to post, and then it is stored.
    tabela->cancel();
    bool ficouAberto = false;
    ASSERT_TRUE(EditarDigitando(Campo("CSLLVenda"), QStringLiteral("'Doc ' + Documento"), ficouAberto));
    tabela->post();
    // A second dataset reads the row from the database rather than from the buffer of `tabela`,
    // which proves that post stored the text.
    db::Dataset relida;
    relida.setConnection(&ModuloDados->Empresa);
    relida.setSql(QStringLiteral("select CSLLVenda from HISTEXP where Id=1"));
    relida.open();
    EXPECT_EQ(relida.field(0).asString(), QStringLiteral("'Doc ' + Documento"));
}

TEST_F(Expressoes, CancelarDeixaOCampo)
{
    QWidget dono;
    ui::ScopedModalRunner corredor([&dono](QWidget *w) {
        auto *d = qobject_cast<THistoricoExpressao *>(w);
        // The optional last argument of EditarHistoricoExpressao has to become the dialog's
        // parent.
        EXPECT_EQ(d->parentWidget(), &dono);
        d->edtHistorico->setText(QStringLiteral("'novo' + Documento"));
        d->btnCancelar->click();
        return ui::modalResult(d);
    });
    EXPECT_FALSE(
        EditarHistoricoExpressao(Campo("CSLLVenda"), QStringLiteral("Retenção de CSLL"), QStringLiteral("HISTEXP"), &dono));
    // A new text was typed before Cancelar, so Browse and an unmodified dataset show that the
    // field is written on OK and not while typing.
    EXPECT_EQ(tabela->state(), db::DatasetState::Browse);
    EXPECT_EQ(Campo("CSLLVenda").asString(), QStringLiteral("antigo"));
    EXPECT_FALSE(tabela->modified());
}

TEST_F(Expressoes, PadraoDaColunaSemParentesesNemAspasDobradas)
{
    // The server keeps '''Ret. CSLL '' + Documento...': the outer quotes delimit the literal and
    // each doubled pair inside stands for one quote, which gives 'Ret. CSLL ' + Documento... in
    // the edit. For SemPadrao the row holds 'outro', so the empty result also shows that the row's
    // text does not stay.
    struct Caso {
        const char *coluna;
        const char *esperado;
    };
    const Caso casos[] = {
        {"CSLLVenda", "'Ret. CSLL ' + Documento + ' de ' + NomeCadastro"},
        {"SemPadrao", ""}, // no default: an empty text, without a message
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.coluna);
        presenter.shown.clear();
        THistoricoExpressao d;
        d.DefinirCampo(&Campo(k.coluna), QStringLiteral("HISTEXP"));
        d.show();
        // A click on the link label.
        QTest::mouseClick(d.lblPadrao, Qt::LeftButton);
        EXPECT_EQ(d.edtHistorico->text(), QString::fromUtf8(k.esperado));
        EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(tabela->state(), db::DatasetState::Browse) << "fetching writes nothing";
    }
    // F2 fetches it too.
    {
        THistoricoExpressao d;
        d.DefinirCampo(&Campo("CSLLVenda"), QStringLiteral("HISTEXP"));
        d.show();
        d.activateWindow();
        // Key events need the focus, and a widget only gets it in an active window, so the test
        // waits for that before pressing F2.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.edtHistorico->setFocus();
        QTest::keyClick(d.edtHistorico, Qt::Key_F2);
        EXPECT_EQ(d.edtHistorico->text(), QStringLiteral("'Ret. CSLL ' + Documento + ' de ' + NomeCadastro"));
    }
    // The fetched default is itself a valid history.
    ui::ScopedModalRunner corredor([](QWidget *w) {
        auto *d = qobject_cast<THistoricoExpressao *>(w);
        // The click handler is called directly here; the mouse path was covered above. What
        // matters now is that the fetched text passes the check behind OK.
        d->lblPadraoClick();
        d->btnOK->click();
        return ui::modalResult(d);
    });
    ASSERT_TRUE(EditarHistoricoExpressao(Campo("CSLLVenda"), QStringLiteral("CSLL"), QStringLiteral("HISTEXP")));
    EXPECT_EQ(Campo("CSLLVenda").asString(), QStringLiteral("'Ret. CSLL ' + Documento + ' de ' + NomeCadastro"));
}

TEST_F(Expressoes, ExpressaoDoValorDoTransporte)
{
    // The variable set is built once and shared by the cases, since validation only reads it.
    const TVariaveisDeExpressao variaveis = VariaveisDoValorDoTransporte();
    struct Caso {
        const char *texto;
        bool aceita;
    };
    const Caso casos[] = {
        {"Peso*Frete", true},
        {"[Peso*Frete]", true},
        {"Frete+Seguro+Outros+Pedágio+ICMS", true},
        {"Peso*2", true},
        {"Peso>0", false},   // a comparison, not a number
        {"", false},         // an empty expression is refused
        {"   ", false},
        {"'Peso'", false},
        {"3", false},        // an integer is no floating-point number
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto);
        if (k.aceita) {
            EXPECT_NO_THROW(ValidarExpressaoDoValorDoTransporte(QString::fromUtf8(k.texto), variaveis));
        } else {
            // A try block instead of EXPECT_THROW, because the message has to be compared as well.
            // ADD_FAILURE reports the case in which nothing was thrown.
            try {
                ValidarExpressaoDoValorDoTransporte(QString::fromUtf8(k.texto), variaveis);
                ADD_FAILURE() << "accepted";
            } catch (const EErro &e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Expressão não é válida"));
            }
        }
    }
    // An unfinished expression fails in the evaluator, so the exception is ExpressionError and not
    // the validity error of the cases above.
    EXPECT_THROW(ValidarExpressaoDoValorDoTransporte(QStringLiteral("Peso*"), variaveis), report::ExpressionError);
}

TEST_F(Expressoes, CampoDoTransporteGuardaOValorAntigoQuandoRecusado)
{
    QTreeWidget lista;
    lista.setColumnCount(3);
    // Fills the three columns with name, description and type. The six fixed variables come first
    // and in this order, which the index arithmetic further down relies on.
    PreencherVariaveisDoValorDoTransporte(&lista);
    QStringList nomes;
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        nomes << lista.topLevelItem(i)->text(0);
    EXPECT_EQ(nomes, QString::fromUtf8("Peso,Frete,Seguro,Outros,Pedágio,ICMS").split(u','));
    EXPECT_EQ(lista.topLevelItem(0)->text(1), QStringLiteral("Peso da carga"));
    EXPECT_EQ(lista.topLevelItem(0)->text(2), QString::fromUtf8("Numérico"));

    db::Field &campo = Campo("ValorTrp");
    // From here on the field checks each assigned text against the variables in the list. A
    // refused assignment throws and leaves the previous value in place.
    ValidarCampoDoValorDoTransporte(campo, &lista);
    tabela->edit();
    EXPECT_THROW(campo.setAsString(QStringLiteral("Peso>0")), EErro);
    EXPECT_EQ(campo.asString(), QStringLiteral("Peso"));
    EXPECT_THROW(campo.setAsString(QString()), EErro);
    EXPECT_EQ(campo.asString(), QStringLiteral("Peso"));
    campo.setAsString(QStringLiteral("Peso*Frete"));
    EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Frete"));

    // An extra numeric field of the transport document is usable once the list is filled again.
    EXPECT_THROW(campo.setAsString(QStringLiteral("Peso*Escolta")), report::ExpressionError);
    Criar(QStringLiteral("alter table DOCRECConTrpX add Escolta numeric(15,2)"));
    Criar(QStringLiteral("alter table DOCRECConTrpX add Motorista varchar(40)"));
    Criar(QStringLiteral("alter table DOCRECConTrpX add Eixos integer"));
    // The check was attached once with this list's address. Refilling the list is enough for
    // 'Peso*Escolta', refused a moment ago, to be accepted without attaching it again.
    PreencherVariaveisDoValorDoTransporte(&lista);
    ASSERT_EQ(lista.topLevelItemCount(), 9);
    const char *extras[][2] = {{"Escolta", "Numérico"}, {"Motorista", "Caracter"}, {"Eixos", "Inteiro"}};
    for (int i = 0; i < 3; ++i) {
        // The extras follow the six fixed variables, so they sit at 6, 7 and 8 in the order in
        // which the columns were added.
        const QTreeWidgetItem *item = lista.topLevelItem(6 + i);
        EXPECT_EQ(item->text(0), QString::fromLatin1(extras[i][0]));
        EXPECT_EQ(item->text(1), QStringLiteral("Campos extras"));
        EXPECT_EQ(item->text(2), QString::fromUtf8(extras[i][1]));
    }
    campo.setAsString(QStringLiteral("Peso*Escolta"));
    EXPECT_EQ(campo.asString(), QStringLiteral("Peso*Escolta"));
    // Motorista is now a known variable, but it is text, so the expression gives no number and is
    // refused with EErro rather than ExpressionError.
    EXPECT_THROW(campo.setAsString(QStringLiteral("Motorista")), EErro);
}

}
