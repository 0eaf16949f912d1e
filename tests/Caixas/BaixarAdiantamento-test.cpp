// The advance write-off windows: a person's advances on the side chosen, one row per advance
// with its balance, the totals following the ticks, the write-off and its undo through the
// service, and the refusals before anything is written.
#include "support/ModuloConectado.h"

#include "Caixas/BaixarAdiantamento.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/ui/Modal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <tuple>

namespace {

// Seeds advances so that each filter of the window has something to leave out. Person 81 has two
// paid payables (171 and 172), a pending one (173) and a paid receivable (175), while 174 belongs
// to person 82. The helpers read the database and the grid separately, so a test can compare what
// was written with what is shown.
class JanelaDeBaixa : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *s : {
                 "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA, Inativo) values ('9.01', 'Baixa de adiantamentos', '3.1.1', 'N')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, VALOR, VALORLCTO, SITPGTO, DATAVENC) values "
                 "(171, 'Adiantamento', 81, 120, 120, 'Q', '2026-05-02 00:00:00'), (172, 'Adiantamento', 81, 80, 80, 'Q', '2026-05-03 00:00:00'), "
                 "(173, 'Adiantamento', 81, 30, 30, 'P', '2026-05-04 00:00:00'), (174, 'Adiantamento', 82, 60, 60, 'Q', '2026-05-04 00:00:00')",
                 // the receivable side has one of its own for the same person number
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, VALOR, VALORLCTO, SITPGTO, DATAVENC) values "
                 "(175, 'Adiantamento', 81, 45, 45, 'Q', '2026-05-04 00:00:00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(s));
    }
    // Puts the status of every advance of one table into a single text, such as "171:B 172:N", so
    // a check also catches changes to rows that should have been left alone. A null status reads
    // as N, the same as one reopened by the undo. The table name goes straight into the statement,
    // so pass a literal name.
    static QString Situacoes(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select NUMINT, coalesce(SITADT, 'N') from %1 where Tipo = 'Adiantamento' order by NUMINT")
                     .arg(QString::fromLatin1(tabela)));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asString() + u':' + d.field(1).asString().trimmed();
        return r.join(u' ');
    }
    // Collects column 4, which holds the internal number, in the order the grid shows. Column 0
    // holds the tick.
    static QStringList Numeros(const TBaixarAdiantamento &j)
    {
        QStringList r;
        for (int l = 0; l < j.grdAdiantamentos->rowCount(); ++l)
            r << j.grdAdiantamentos->item(l, 4)->text();
        return r;
    }
};

// Follows two advances through search, ticking, a refused write-off, a successful one and a
// partial undo. Each step starts from the state left by the one before, so the order matters.
TEST_F(JanelaDeBaixa, BaixaOsMarcadosEODesfazimentoOsReabre)
{
    TBaixarAdiantamento baixa;
    baixa.edtCadastro->setText(QStringLiteral("81"));
    baixa.btnPesquisarClick();
    EXPECT_EQ(Numeros(baixa), (QStringList{QStringLiteral("171"), QStringLiteral("172")})) << "pending and other persons' stay out";
    // With nothing ticked there is nothing to write off: the button stays disabled and the whole
    // 120 + 80 = 200,00 counts as unticked.
    EXPECT_FALSE(baixa.btnBaixar->isEnabled());
    EXPECT_EQ(baixa.edtNaoMarcado->text(), QStringLiteral("200,00"));
    // Ticking through the grid item is enough to move the totals and enable the button, with no
    // further call from the test.
    baixa.grdAdiantamentos->item(0, 0)->setCheckState(Qt::Checked);
    baixa.grdAdiantamentos->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(baixa.btnBaixar->isEnabled());
    EXPECT_EQ(baixa.edtMarcado->text(), QStringLiteral("200,00"));
    EXPECT_EQ(baixa.edtNaoMarcado->text(), QStringLiteral("0,00"));
    EXPECT_EQ(baixa.edtDiferenca->text(), QStringLiteral("200,00"));

    // no category: refused, nothing written
    const QString antes = Situacoes("DOCPAG");
    // The button is enabled by the ticks alone, so the missing category is only refused on the
    // click, by an exception.
    EXPECT_THROW(baixa.btnBaixarClick(), EErro);
    EXPECT_EQ(Situacoes("DOCPAG"), antes);

    baixa.edtEVOrigem->setText(QStringLiteral("9.01"));
    baixa.btnBaixarClick();
    EXPECT_EQ(Situacoes("DOCPAG"), QStringLiteral("171:B 172:B 173:N 174:N"));
    // Advances written off no longer match the search, so reading the list again leaves it empty.
    EXPECT_EQ(baixa.grdAdiantamentos->rowCount(), 0) << "the list is read again";
    // Person 81 also has a receivable advance, and it must not be touched by a write-off on the
    // payable side.
    EXPECT_EQ(Situacoes("DOCREC"), QStringLiteral("175:N"));

    // The undo window searches the other way round and lists the advances already written off.
    TDesfazerBaixarAdiantamento desfazer;
    desfazer.edtCadastro->setText(QStringLiteral("81"));
    desfazer.btnPesquisarClick();
    ASSERT_EQ(Numeros(desfazer), (QStringList{QStringLiteral("171"), QStringLiteral("172")}));
    // Row 1 is advance 172. Only that one reopens, and 171 stays written off and listed.
    desfazer.grdAdiantamentos->item(1, 0)->setCheckState(Qt::Checked);
    desfazer.btnBaixarClick();
    EXPECT_EQ(Situacoes("DOCPAG"), QStringLiteral("171:B 172:N 173:N 174:N"));
    EXPECT_EQ(Numeros(desfazer), QStringList{QStringLiteral("171")});
}

// Checks that the search needs a real person number and that the side is settled when the list is
// read, not when the button is clicked.
TEST_F(JanelaDeBaixa, OLadoEscolhidoEOCadastroObrigatorio)
{
    TBaixarAdiantamento baixa;
    struct Caso {
        const char *cadastro;
        bool receber;
        // An empty result stands for a refused search, which must also show the message. The
        // receivable case comes before the payable one, so the loop ends with 171 and 172 in the
        // grid for the steps that follow.
        QStringList numeros;
    } casos[] = {
        {"", false, {}},
        {"0", false, {}},
        {"abc", false, {}},
        {"81", true, {QStringLiteral("175")}},
        {"81", false, {QStringLiteral("171"), QStringLiteral("172")}},
    };
    for (const Caso &k : casos) {
        // Clears the messages of the previous case, which would otherwise satisfy this one's
        // check.
        presenter.shown.clear();
        baixa.edtCadastro->setText(QString::fromLatin1(k.cadastro));
        (k.receber ? baixa.rdgReceber : baixa.rdgPagar)->setChecked(true);
        baixa.btnPesquisarClick();
        EXPECT_EQ(Numeros(baixa), k.numeros) << k.cadastro;
        if (k.numeros.isEmpty())
            EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Cadastro deve ser definido")))
                << presenter.texts().join(u'\n').toStdString();
    }
    // written on the side listed
    baixa.grdAdiantamentos->item(0, 0)->setCheckState(Qt::Checked);
    // The side is switched after the search, without searching again. The ticked row is still
    // payable advance 171, so DOCPAG must change and DOCREC must not.
    baixa.rdgReceber->setChecked(true);
    baixa.edtEVOrigem->setText(QStringLiteral("9.01"));
    baixa.btnBaixarClick();
    EXPECT_EQ(Situacoes("DOCPAG"), QStringLiteral("171:B 172:N 173:N 174:N"));
    EXPECT_EQ(Situacoes("DOCREC"), QStringLiteral("175:N"));
}

}

namespace {

// "Gerar Financeiro": 120 + 80 ticked open a receivable advance of 200.00 for the supplier,
// dated today and marked as a write-off's; its OK writes both advances off naming it, its
// Cancel writes nothing.
TEST_F(JanelaDeBaixa, GerarFinanceiroAbreAContrapartidaDoTotal)
{
    // The editor's document is later given place 01, so that place has to exist first.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Loja', '01')"));
    TBaixarAdiantamento baixa;
    baixa.edtCadastro->setText(QStringLiteral("81"));
    baixa.btnPesquisarClick();
    ASSERT_EQ(baixa.grdAdiantamentos->rowCount(), 2);
    baixa.grdAdiantamentos->item(0, 0)->setCheckState(Qt::Checked);
    baixa.grdAdiantamentos->item(1, 0)->setCheckState(Qt::Checked);
    baixa.edtEVOrigem->setText(QStringLiteral("9.01"));
    // Ticking the option empties and disables the category, since the counterpart is now a
    // document and not a contra category.
    baixa.chkFinanceiro->setChecked(true);
    EXPECT_TRUE(baixa.edtEVOrigem->text().isEmpty());
    EXPECT_FALSE(baixa.edtEVOrigem->isEnabled());

    QString proposto, recusa;
    // The runner below reads this flag by reference, so one runner serves both the cancelled and
    // the saved round.
    bool gravar = false;
    // Plays the operator in the editor that opens inside the click. Any other modal window is just
    // answered with OK.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *e = qobject_cast<TEdicaoDocFinanceiro *>(w);
        if (!e)
            return int(ui::ModalResult::Ok);
        db::Dataset &d = e->TabelaEdicao;
        // Joins title, table, person, amount, status and a date check into one text before
        // anything is filled in, so it shows what the window itself proposed. The last part is 1
        // when the issue date equals the server's date.
        proposto = e->windowTitle() + u'|' + e->NomeTabela() + u'|' + d.fieldByName(QStringLiteral("CLIENTE")).asString() + u'|'
                   + d.fieldByName(QStringLiteral("VALORLCTO")).asString() + u'|' + d.fieldByName(QStringLiteral("SITADT")).asString() + u'|'
                   + QString::number(d.fieldByName(QStringLiteral("DATAEMI")).value().toDateTime().date() == ModuloDados->ObterDataServidor());
        if (!gravar)
            return int(ui::ModalResult::Cancel);
        // Fills in what the test supplies before saving: place, value and due date. The value
        // matches the proposed 200.
        d.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("01"));
        d.fieldByName(QStringLiteral("VALOR")).setValue(200.0);
        d.fieldByName(QStringLiteral("DATAVENC")).setValue(ModuloDados->ObterDataServidor().startOfDay());
        // the operator classifies it
        for (const auto &[conjunto, coluna, codigo] : {std::tuple{"qryDocpagev", "CONTAEV", "9.01"}, std::tuple{"qryDocpagcc", "CONTACC", "01"}}) {
            db::Dataset *linhas = e->Conjunto(QString::fromLatin1(conjunto));
            // A set the editor does not have is skipped, and one not yet open is opened before a
            // row is appended.
            if (!linhas)
                continue;
            if (!linhas->isActive())
                linhas->open();
            linhas->append();
            linhas->fieldByName(QString::fromLatin1(coluna)).setValue(QString::fromLatin1(codigo));
            linhas->fieldByName(QStringLiteral("VALOR")).setValue(200.0);
            linhas->post();
        }
        QString mensagem;
        int chave = 0;
        // A refusal comes back as text in mensagem. Only an empty message counts as saved and
        // answers OK; otherwise the window is cancelled and the reason is kept for the assertion
        // outside.
        e->GravarRegistro(false, mensagem, &chave, true);
        recusa = mensagem;
        return mensagem.isEmpty() ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
    });
    baixa.btnBaixarClick();
    // The cancelled round has already recorded the proposal: a receivable for person 81, 200 being
    // 120 + 80, status D and today's date.
    EXPECT_TRUE(proposto.startsWith(QStringLiteral("Baixa de adiantamentos pagos - A receber|DOCREC|81|200|D|1"))) << proposto.toStdString();
    EXPECT_EQ(Situacoes("DOCPAG"), QStringLiteral("171:N 172:N 173:N 174:N")) << "cancelled: nothing written";

    // The list is searched and ticked again so that the second round starts from a known
    // selection.
    baixa.btnPesquisarClick();
    baixa.grdAdiantamentos->item(0, 0)->setCheckState(Qt::Checked);
    baixa.grdAdiantamentos->item(1, 0)->setCheckState(Qt::Checked);
    gravar = true;
    // Forgets the first round's messages, so the text looked for at the end can only come from the
    // saved round.
    presenter.shown.clear();
    baixa.btnBaixarClick();
    // Fatal, because the checks below mean nothing if the document was refused. The messages shown
    // are printed to explain why.
    ASSERT_EQ(recusa, QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Situacoes("DOCPAG"), QStringLiteral("171:B 172:B 173:N 174:N"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // Follows the link from each payable advance to the receivable it names. A distinct count of 1
    // means that 171 and 172 share one document and that it exists in DOCREC, since the inner join
    // would drop a link leading nowhere.
    d.setSql(QStringLiteral("select count(distinct p.Id_PGRCGeradoAdt) as Gerados, max(r.VALORLCTO) as Valor, max(r.SITADT) as Situacao from DOCPAG p join DOCREC r on r.NUMINT = p.Id_PGRCGeradoAdt "
                            "where p.NUMINT in (171, 172)"));
    d.open();
    EXPECT_EQ(d.field(0).asInteger(), 1);
    EXPECT_DOUBLE_EQ(d.field(1).asFloat(), 200);
    EXPECT_EQ(d.field(2).asString().trimmed(), QStringLiteral("D"));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Gerado Conta a Receber Nº interno: "))) << presenter.texts().join(u'\n').toStdString();
}

}
