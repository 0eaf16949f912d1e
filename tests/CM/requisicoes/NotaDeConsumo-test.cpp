// The consumption note of a requisition: only what the place's stock can serve, with the asset of
// the product; the editor shows the note, and a requisition served in full may be closed.
#include "CM/requisicoes/NotaDeConsumo.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

namespace {

class NotaDeConsumo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from that function, so
        // without this check the inserts below would run with no company connected.
        if (IsSkipped() || HasFatalFailure())
            return;
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
        empresa(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Status) values (1, '2026-03-01', '001', 'A')"));
        empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde, Complemento) values "
                                  "(11, 1, 10, 3, null), (12, 1, 20, 3, 'azul')"));
        empresa(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 10, 0), ('001', 20, 5)"));
        empresa(QStringLiteral("insert into BENS (NUMBEM, NUMREF) values (77, 20)"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QString status()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString::fromUtf8("select Status from \"Requisição\" where \"Número\" = 1"));
        q.open();
        return q.field(0).asString();
    }
};

TEST_F(NotaDeConsumo, SoOQueOEstoqueAtendeComOBemDoProduto)
{
    const auto itens = cm::ItensDaNotaDeConsumo(ModuloDados->Empresa, 1);
    ASSERT_EQ(itens.size(), 1u) << "stock 0 serves nothing";
    EXPECT_EQ(itens[0].ItemDaRequisicao, 12);
    EXPECT_DOUBLE_EQ(itens[0].Qtde, 3);
    EXPECT_EQ(itens[0].Bem.toString(), QStringLiteral("77"));
    EXPECT_EQ(itens[0].Complemento, QStringLiteral("azul"));
    // Counts lines still pending, not lines the note can serve: no DOCRECIT row points at 11 or 12
    // yet, so the answer is 2 while the note has one line.
    EXPECT_EQ(cm::ItensNaoAtendidos(ModuloDados->Empresa, 1), 2);
}

// The editor opens on the note with its one line; cancelled, nothing is served and no question
// comes; once everything is served, Yes closes the requisition and No leaves it open.
TEST_F(NotaDeConsumo, NotaMostradaEPerguntaDaBaixa)
{
    QStringList linhas;
    ui::ScopedModalRunner executor([&](QWidget *janela) {
        auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (e && e->ItensDoDocumento())
            for (db::Dataset *d = e->ItensDoDocumento(); !d->eof(); d->next())
                linhas << d->fieldByName(QStringLiteral("NUMREF")).asString() + u'/' + d->fieldByName(QStringLiteral("QTDE")).asString();
        // Recorded for whatever window opens, so the expected size of 2 is one item line plus one
        // title, and an extra window would show up in the count.
        linhas << (janela ? janela->windowTitle() : QString());
        return int(ui::ModalResult::Cancel);
    });
    // Yes is queued though no question is due: had one come, the requisition would have been
    // closed and the status check would fail.
    presenter.answers = {ui::ModalResult::Yes};
    cm::MontarNotaSaida(1);
    EXPECT_EQ(linhas.size(), 2) << linhas.join(u'|').toStdString();
    EXPECT_EQ(linhas.value(1), QStringLiteral("Nota de consumo"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << "still pending: no question";
    EXPECT_EQ(status(), QStringLiteral("A"));

    empresa(QStringLiteral("insert into DOCREC (NUMINT) values (900)"));
    // Both lines asked for 3 and document 900 serves 3 of each, which leaves nothing pending.
    empresa(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, \"RequisiçãoIt\") values (900, 10, 3, 11), (900, 20, 3, 12)"));
    presenter.answers = {ui::ModalResult::No};
    cm::MontarNotaSaida(1);
    EXPECT_EQ(presenter.texts().value(0), QStringLiteral("A requisição foi totalmente atendida, deseja baixar?"));
    EXPECT_EQ(status(), QStringLiteral("A"));
    presenter.answers = {ui::ModalResult::Yes};
    cm::MontarNotaSaida(1);
    EXPECT_EQ(status(), QStringLiteral("Baixada"));
}

}
