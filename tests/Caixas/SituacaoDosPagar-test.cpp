// The follow-up situation of payables: the instalment due (or paid) in the period found by the
// typed number, the chooser when there are several, the advances warning, and the save writing
// the payable's or the instalment's situation and one history row each, in one transaction.
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Sf/consultas/SituacaoDosPagar.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Seeds payables around May 2026 and drives the window as an operator would: set the situation and
// the period, type a number, choose an instalment, apply. Other cases call the functions in sf
// directly. Results are read as text straight from the tables, and messages from the presenter.
class SituacaoDosPagar : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Borrowed from the data module, not owned. It stays null when the guard above returns
        // early.
        c = &ModuloDados->Empresa;
        // Payable 301 is worth 150 in all: 100 in its own row due on 10 May, and 50 in a DOCPAGVC
        // row due on 31 May, the last day of the period. That is why its number leads to two
        // choices.
        for (const char *s : {
                 "insert into SITUACAO (ID, CODIGO, \"Descrição\") values (5, 'ENV', 'Enviado ao banco')",
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (81, 'Fornecedor A')",
                 // two instalments due in May, one paid in May, one due in June
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, SITPGTO, DATAVENC) values "
                 "(301, 'Comum', 81, 'DUP', 11, 100, 150, 'P', '2026-05-10 00:00:00')",
                 "insert into DOCPAGVC (NUMINT, VALOR, SITPGTO, DATAVENC) values (301, 50, 'P', '2026-05-31 00:00:00')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, SITPGTO, DATAVENC, DATAPGTO) values "
                 "(302, 'Comum', 81, 'DUP', 12, 70, 70, 'Q', '2026-04-30 00:00:00', '2026-05-15 00:00:00'), "
                 "(303, 'Comum', 81, 'DUP', 13, 90, 90, 'P', '2026-06-10 00:00:00', null)",
             })
            c->execute(QString::fromUtf8(s));
    }
    // Turns a result into text to compare: "|" between columns, a line break between rows, NULL
    // for a null. The statements carry their values inline, so the parameter callback has nothing
    // to supply.
    QString linhas(const QString &sql) const
    {
        QStringList out;
        for (const QVariantList &l : c->session().execute(*c, sql, [](const QString &) { return QVariant(); }, 30).rows) {
            QStringList t;
            for (const QVariant &v : l)
                t << (v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed());
            out << t.join(u'|');
        }
        return out.join(u'\n');
    }
    // Has to run before Digitar: the add button is disabled until situation and period are given,
    // and click() does nothing on a disabled button.
    static void Periodo(TEdicaoSituacaoDocumentosAPagar &j)
    {
        j.edtSituacao->setText(QStringLiteral("5"));
        j.edtDataIni->setText(QStringLiteral("01/05/2026"));
        j.edtDataFim->setText(QStringLiteral("31/05/2026"));
    }
    static void Digitar(TEdicaoSituacaoDocumentosAPagar &j, const QString &numero)
    {
        j.btnAdicionar->click();
        // The new row is the last one. Setting the item's text makes the grid signal a change, as
        // typing would, so the search has run by the time this returns.
        j.grdDocumentos->item(j.grdDocumentos->rowCount() - 1, 0)->setText(numero);
    }
    db::Connection *c = nullptr;
};

TEST_F(SituacaoDosPagar, ParcelaEscolhidaNoPeriodoEGravadaComSeuHistorico)
{
    TEdicaoSituacaoDocumentosAPagar janela;
    EXPECT_FALSE(janela.btnAdicionar->isEnabled()) << "no situation nor period yet";
    Periodo(janela);
    EXPECT_EQ(janela.cbxSituacao->currentText(), QStringLiteral("Enviado ao banco"));
    QStringList vistas;
    // Answers whatever modal window comes up. A window other than the chooser is cancelled; in the
    // chooser the due dates are noted and row 1, the instalment of 31 May, is taken.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *s = qobject_cast<TSituacaoDocumentoSelecionarParcela *>(w);
        if (!s)
            return int(ui::ModalResult::Cancel);
        for (int l = 0; l < s->grdParcelas->rowCount(); ++l)
            vistas << s->grdParcelas->item(l, 4)->text();
        s->grdParcelas->setCurrentCell(1, 0);
        return int(ui::ModalResult::Ok);
    });
    Digitar(janela, QStringLiteral("301"));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("10/05/2026"), QStringLiteral("31/05/2026")})) << "the last day counts whole";
    ASSERT_EQ(janela.Linhas.size(), 1u);
    EXPECT_EQ(janela.Linhas[0].Parcela.Tabela, QStringLiteral("DOCPAGVC"));
    EXPECT_EQ(janela.grdDocumentos->item(0, 5)->text(), QStringLiteral("31/05/2026"));
    EXPECT_EQ(janela.grdDocumentos->item(0, 6)->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(janela.rdgQuitados->isEnabled()) << "one mode per save";

    // the June one and the settled one are not pending in May
    presenter.shown.clear();
    Digitar(janela, QStringLiteral("303"));
    Digitar(janela, QStringLiteral("302"));
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("Documento não encontrado, ou não está pendente.")).size(), 2)
        << presenter.texts().join(u'\n').toStdString();

    // saved, then the rows printed as a listing under the window's caption, then the question
    QString titulo;
    QStringList impressas;
    // Replaces the listing printer for this case and keeps the previous one. The callback holds
    // references to local variables, so the previous printer has to be back before they go out of
    // scope.
    const TImprimirListagem antes = DefinirImprimirListagem([&](const QString &t, db::Dataset &lista) {
        titulo = t;
        for (lista.first(); !lista.eof(); lista.next())
            impressas << lista.field(0).asString() + u'|' + lista.fieldByName(QStringLiteral("Valor")).asString();
        EXPECT_EQ(linhas(QStringLiteral("select count(*) from HistoricoSituacao")), QStringLiteral("1")) << "printed after the commit";
    });
    presenter.shown.clear();
    janela.btnAplicarClick();
    DefinirImprimirListagem(antes);
    EXPECT_EQ(titulo, QStringLiteral("Edição de situação de documentos a pagar"));
    EXPECT_EQ(impressas, QStringList{QStringLiteral("301|50,00")});
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("A impressão foi feita com sucesso?")).size(), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select NUMINT, coalesce(\"Situação\", 0) from DOCPAGVC")), QStringLiteral("301|5"));
    // The situation goes to the row that was chosen: the instalment gets 5, while the payable it
    // belongs to still has none.
    EXPECT_EQ(linhas(QStringLiteral("select coalesce(\"Situação\", 0) from DOCPAG where NUMINT = 301")), QStringLiteral("0"));
    // The history takes its value from the instalment, 50 and not 100 or 150, and the document's
    // data from the payable. The operator's name depends on the session, so the query tests just
    // that there is one.
    EXPECT_EQ(linhas(QStringLiteral("select Numint, \"Situação\", Documento, Numero, Fornecedor, Nome, Valor, Tabela, case when Operador is null then 'N' else 'S' end "
                                    "from HistoricoSituacao")),
              QStringLiteral("301|5|DUP|11|81|Fornecedor A|50|DOCPAGVC|S"));
    // Choosing an instalment had locked the mode; a finished save releases it.
    EXPECT_TRUE(janela.rdgQuitados->isEnabled());
}

TEST_F(SituacaoDosPagar, QuitadosPelaDataDePagamentoEOGravarVazioRecusado)
{
    // An empty tabela means nothing may be found. With quitados the payment date decides: 302 was
    // due on 30 April but paid on 15 May, so it is found. 301 is unpaid, 302 is no longer pending,
    // and 303 falls due in June.
    struct Caso {
        bool quitados;
        int numint;
        QString tabela;
    } casos[] = {{true, 302, QStringLiteral("DOCPAG")}, {true, 301, {}}, {false, 302, {}}, {false, 303, {}}};
    for (const Caso &k : casos) {
        const auto p = sf::ParcelasDaSituacao(*c, k.numint, QDate(2026, 5, 1), QDate(2026, 5, 31), k.quitados);
        EXPECT_EQ(p.empty() ? QString() : p.front().Tabela, k.tabela) << k.numint << " " << k.quitados;
    }
    EXPECT_EQ(sf::RecusaDaParcela(true), QStringLiteral("Documento não encontrado, ou não está quitado."));
    try {
        // An empty list is refused with an exception, so reaching the next line is itself a
        // failure.
        sf::GravarSituacoes(*c, {}, QStringLiteral("ana"));
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É preciso informar o(s) número(s) interno(s)."));
    }
    // one payable typed twice: two history rows, the last situation stays
    const auto p = sf::ParcelasDaSituacao(*c, 302, QDate(2026, 5, 1), QDate(2026, 5, 31), true);
    ASSERT_EQ(p.size(), 1u);
    // Situation 6 is created first, as the second entry below refers to it.
    c->execute(QStringLiteral("insert into SITUACAO (ID, \"Descrição\") values (6, 'Arquivado')"));
    // Entries are written in list order, so 5 is replaced by 6 in the payable while the history
    // keeps both. A null QTime next to a valid date gives midnight.
    sf::GravarSituacoes(*c, {{p[0], 5, QDateTime(QDate(2026, 5, 20), QTime())}, {p[0], 6, QDateTime(QDate(2026, 5, 20), QTime())}},
                        QStringLiteral("ana"));
    EXPECT_EQ(linhas(QStringLiteral("select \"Situação\" from DOCPAG where NUMINT = 302")), QStringLiteral("6"));
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from HistoricoSituacao where Numint = 302 and Operador = 'ana'")), QStringLiteral("2"));
}

TEST_F(SituacaoDosPagar, FornecedorComAdiantamentoComSaldoAvisaNosPendentes)
{
    // Type 'Adiantamento' with 'Q' and 40 in value is what counts as an advance with a balance. It
    // has no due date, so it does not join the instalments found for May.
    c->execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, VALOR, VALORLCTO, SITPGTO) values (304, 'Adiantamento', 81, 40, 40, 'Q')"));
    EXPECT_TRUE(sf::FornecedorComAdiantamentos(*c, 81));
    EXPECT_FALSE(sf::FornecedorComAdiantamentos(*c, 82));
    TEdicaoSituacaoDocumentosAPagar janela;
    Periodo(janela);
    ui::ScopedModalRunner corredor([](QWidget *w) {
        // The first row is the payable itself, due on 10 May, so the line added must name DOCPAG.
        // Other windows are simply answered with Ok.
        if (auto *s = qobject_cast<TSituacaoDocumentoSelecionarParcela *>(w))
            s->grdParcelas->setCurrentCell(0, 0);
        return int(ui::ModalResult::Ok);
    });
    presenter.shown.clear();
    Digitar(janela, QStringLiteral("301"));
    // One warning for the number typed, although the supplier's payable offers two instalments.
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("Este fornecedor possui adiantamentos com saldo.")).size(), 1)
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(janela.Linhas[0].Parcela.Tabela, QStringLiteral("DOCPAG"));
}

}
