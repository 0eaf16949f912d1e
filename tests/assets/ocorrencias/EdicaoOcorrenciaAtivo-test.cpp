// The occurrence editors of each kind on a company made by the program: what each shows and
// writes, and the occurrences refused.
#include "assets/ocorrencias/EdicaoOcorrenciaAtivo.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Seeds one asset in use, one written off and one deleted, a closing date of 31 March 2026, and
// one registration in use beside one that is not. The tests fill the editor's dataset directly and
// press its buttons, then judge the outcome twice: by the messages the presenter recorded and by
// counting rows in OCORBEM. An empty message list together with the expected count means that the
// occurrence was written.
class OcorrenciasDoAtivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set DataSaldoAtivo='2026-03-31'"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM) values (1, 'Trator', '1.2.3', 'A'), "
                                                    "(2, 'Vendido', '1.2.4', 'B'), (3, 'Excluído', '1.2.5', 'X')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (8, 'Silva', 'N'), (9, 'Souza', 'S')"));
        CriarMDConsultas();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base's connections are still there.
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Runs a query on the company's database and returns the first column of its first row, so it
    // suits a single aggregate such as count(*) or max().
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // A new occurrence typed and applied; what the editor showed, empty when it was written.
    QString Aplicar(TEdicaoOcorrenciaAtivo &e, int bem, const QDate &data, double valor)
    {
        // a refused row is still on the screen: Novo asks before dropping it
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
        // The responder has to be in place before this click, as the question about a pending row
        // appears during it. The messages are cleared right after, so that question is not
        // mistaken for a refusal in the returned text.
        e.btnIncluir->click();
        presenter.shown.clear();
        e.TabelaEdicao.fieldByName(QStringLiteral("NUMBEM")).setValue(bem);
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAOCOR")).setValue(QDateTime(data, QTime(0, 0)));
        e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        e.btnAplicar->click();
        return presenter.texts().join(u'\n');
    }
};

// Each kind: its caption, the code it writes and the boxes it shows.
TEST_F(OcorrenciasDoAtivo, CadaTipoComSeuCodigoECampos)
{
    // A null valor or conta means that the box must be hidden for that kind; otherwise the text is
    // the label expected beside it. The codes differ from one kind to the next, so although the
    // rows pile up in one table for the same asset and day, each count must be exactly 1.
    const struct {
        int tipo;
        const char *titulo, *codigo, *valor, *conta;
        bool baixa, origem;
    } casos[] = {
        {1, "Adição: Edição", "0", "Valor a adicionar", "Contra partida", false, false},
        {2, "Baixa total: Edição", "9", "Valor da venda", "Conta a debitar", true, false},
        {3, "Baixa parcial: Edição", "8", "Valor da venda", "Conta a debitar", true, false},
        {4, "Baixa de passivo: Edição", "A", "Valor a baixar", "Contra partida", false, false},
        {5, "Transferência: Edição", "6", nullptr, "Conta destino", false, true},
        {7, "Reavaliação: Edição", "2", "Valor da reavaliação", nullptr, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        TEdicaoOcorrenciaAtivo e(nullptr, c.tipo);
        e.LiberarAoFechar = false;
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8(c.titulo));
        // The editor is never shown in this test, so isVisible() would be false for every control.
        // isVisibleTo(&e) tells whether the control would appear once the form does.
        EXPECT_FALSE(e.btnOK->isVisibleTo(&e));
        EXPECT_EQ(e.edtValor->isVisibleTo(&e), c.valor != nullptr);
        if (c.valor) {
            EXPECT_EQ(e.lblValor->text(), QString::fromUtf8(c.valor));
        }
        EXPECT_EQ(e.edtCtalct->isVisibleTo(&e), c.conta != nullptr);
        if (c.conta) {
            EXPECT_EQ(e.lblCtalct->text(), QString::fromUtf8(c.conta));
        }
        EXPECT_EQ(e.pnlBaixa->isVisibleTo(&e), c.baixa);
        EXPECT_EQ(e.edtCtaOrigem->isVisibleTo(&e), c.origem);
        // 10 April lies after the closed month and asset 1 is in use, so neither refusal applies.
        // The amount is set in the dataset even for the transfer, whose amount box is hidden.
        EXPECT_EQ(Aplicar(e, 1, QDate(2026, 4, 10), 100), QString());
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from OCORBEM where OCORRENCIA='%1'").arg(QString::fromLatin1(c.codigo))), 1);
    }
    // the partial transfer has no editor
    EXPECT_THROW(TEdicaoOcorrenciaAtivo(nullptr, 6), EErro);
}

TEST_F(OcorrenciasDoAtivo, BemInativoEMesFechadoRecusados)
{
    TEdicaoOcorrenciaAtivo e(nullptr, 1);
    e.LiberarAoFechar = false;
    // Both states other than 'A', written off ('B') and deleted ('X'), are refused with the same
    // text. The second pass starts with the refused row of the first still pending, which Aplicar
    // drops by answering yes.
    for (int bem : {2, 3})
        EXPECT_EQ(Aplicar(e, bem, QDate(2026, 4, 10), 50),
                  QStringLiteral("O bem %1 já está baixado e não pode ter lançamentos de ocorrências vinculados a ele.").arg(bem));
    // a month the calculation closed keeps its balances: its last day is refused, the next accepted
    EXPECT_EQ(Aplicar(e, 1, QDate(2026, 3, 31), 50),
              QString::fromUtf8("A data da ocorrência deve ser posterior ao mês de fechamento do ativo, que é 03/2026"));
    EXPECT_EQ(Aplicar(e, 1, QDate(2026, 4, 1), 50), QString());
    // Four attempts and one row: the three refusals left nothing in the table.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from OCORBEM")), 1);
}

TEST_F(OcorrenciasDoAtivo, TransferenciaPartedaContaDoBemEAdicaoNaoAchaOutroTipo)
{
    // Kind 5 is the transfer. Its origin account comes from the CODCTA of the chosen asset, 1.2.3
    // for asset 1, and is filled in only while the origin is empty.
    TEdicaoOcorrenciaAtivo transferencia(nullptr, 5);
    transferencia.LiberarAoFechar = false;
    transferencia.btnIncluir->click();
    transferencia.TabelaEdicao.fieldByName(QStringLiteral("NUMBEM")).setValue(1);
    // The change handler is called explicitly so the check doesn't depend on a control passing the
    // event on.
    transferencia.TabelaEdicaoNUMBEMChange();
    EXPECT_EQ(transferencia.TabelaEdicao.fieldByName(QStringLiteral("CTAORIGEM")).asString(), QStringLiteral("1.2.3"));
    // an origin typed is kept
    transferencia.TabelaEdicao.fieldByName(QStringLiteral("CTAORIGEM")).setValue(QStringLiteral("9.9"));
    transferencia.TabelaEdicaoNUMBEMChange();
    EXPECT_EQ(transferencia.TabelaEdicao.fieldByName(QStringLiteral("CTAORIGEM")).asString(), QStringLiteral("9.9"));
    transferencia.TabelaEdicao.fieldByName(QStringLiteral("DATAOCOR")).setValue(QDateTime(QDate(2026, 5, 2), QTime(0, 0)));
    // Only messages raised by the apply itself should count below.
    presenter.shown.clear();
    transferencia.btnAplicar->click();
    // Fatal because the rest needs the row: without it there would be no number to look up, and
    // the empty result expected at the end would prove nothing.
    ASSERT_EQ(presenter.texts(), QStringList());
    // The transfer is the only occurrence in this test's company, so the highest number is its
    // key.
    const int numero = Contar(QStringLiteral("select max(NUMOCO) from OCORBEM"));

    TEdicaoOcorrenciaAtivo adicao(nullptr, 1);
    adicao.LiberarAoFechar = false;
    // The addition's editor is pointed at the key of the transfer. The dataset is closed, given
    // the key and reopened so the query runs with the new value. The row exists in OCORBEM, so an
    // empty result shows that the query also restricts the kind and that one editor can't open
    // another's occurrence.
    adicao.TabelaEdicao.close();
    adicao.TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(numero);
    adicao.TabelaEdicao.open();
    EXPECT_TRUE(adicao.TabelaEdicao.isEmpty());
}

// A sale's write-off: whether its result is posted is picked from a closed list, the buyer by
// name from the registrations in use; a buyer no longer in use keeps the number it had.
TEST_F(OcorrenciasDoAtivo, BaixaComResultadoEComprador)
{
    TEdicaoOcorrenciaAtivo e(nullptr, 2);
    e.LiberarAoFechar = false;
    EXPECT_FALSE(e.cbxStatus->isEditable());
    // Each item is the text shown and the value stored, separated by a tab: "Não" on the screen is
    // N in the STATUS column.
    EXPECT_EQ(e.cbxStatus->Itens(), (QStringList{QStringLiteral("Sim\tS"), QString::fromUtf8("Não\tN")}));
    QStringList cadastros;
    for (int i = 0; i < e.cbxNumcad->count(); ++i)
        cadastros << e.cbxNumcad->itemText(i);
    EXPECT_TRUE(cadastros.contains(QStringLiteral("Silva")));
    EXPECT_FALSE(cadastros.contains(QStringLiteral("Souza")));

    // Registration 8 is in use and shows its name. Registration 9 is inactive and absent from the
    // list, so the box falls back to the bare number "9", and applying must still write that
    // number.
    const struct {
        int numcad;
        const char *status, *mostrado, *nome;
    } casos[] = {{8, "N", "Não", "Silva"}, {9, "S", "Sim", "9"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numcad);
        // The steps of Aplicar are repeated here because STATUS and NUMCAD have to be set, and the
        // boxes read, between the new row and its apply.
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
        e.btnIncluir->click();
        presenter.shown.clear();
        e.TabelaEdicao.fieldByName(QStringLiteral("NUMBEM")).setValue(1);
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAOCOR")).setValue(QDateTime(QDate(2026, 4, 10), QTime(0, 0)));
        e.TabelaEdicao.fieldByName(QStringLiteral("STATUS")).setValue(QString::fromLatin1(c.status));
        e.TabelaEdicao.fieldByName(QStringLiteral("NUMCAD")).setValue(c.numcad);
        EXPECT_EQ(e.cbxStatus->currentText(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(e.cbxNumcad->currentText(), QString::fromLatin1(c.nome));
        e.btnAplicar->click();
        EXPECT_EQ(presenter.texts(), QStringList());
        // The two buyers differ, so each pass looks for its own row; the stored code is compared,
        // not the text shown.
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from OCORBEM where NUMCAD=%1 and STATUS='%2'").arg(c.numcad).arg(QString::fromLatin1(c.status))), 1);
    }
}

} // namespace
