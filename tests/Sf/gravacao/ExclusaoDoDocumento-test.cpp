// The delete of a financial document: what refuses it, and a sale's simple remittance that goes
// with it only when both questions were answered Yes, in one transaction.
#include "Sf/gravacao/ExclusaoDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Cb/motor/Fechamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <algorithm>
#include <memory>

using namespace sf;

namespace exclusao_teste {

// The fixture for the delete tests. A test writes its rows with plain SQL, opens a stored document
// in an editor, calls the rule and then looks at the tables, the messages or the exception.
// `presenter.answers` is the queue of the operator's replies: it is filled before the call, and
// finding it empty afterwards shows that the questions expected were really asked.
class ExclusaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    // The customisations are switched off again here as well as in `SetUp`, so one that a test
    // turns on does not reach the next test. It is done before the base class takes down its own
    // state.
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // The key of a row just inserted, read as the highest NUMINT of the table. It must be called
    // before anything else is inserted there, and after an insert of several rows it gives one
    // key, the highest.
    static int Ultimo(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela)));
        d.open();
        return d.field(0).asInteger();
    }
    static bool Existe(int numint)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from DOCREC where NUMINT=%1").arg(numint));
        d.open();
        return d.field(0).asInteger() > 0;
    }
    // Inserts a pending sale of 10, with no instalment, and returns its key. Both arguments are
    // pasted behind the fixed lists, so each has to start with a comma and they must pair up: ",
    // FATURA" with ", 12" gives a sale in invoice 12. The type and SITPGTO are fixed here; a test
    // that needs others updates the row afterwards.
    static int Venda(const QString &colunas = {}, const QString &valores = {})
    {
        Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO%1) values ('Venda', '2026-05-10', 10, 10, 'P'%2)")
                .arg(colunas, valores));
        return Ultimo("DOCREC");
    }
    // Opens a stored receivable the way a key typed in the editor does: the text of the key first,
    // then the search. The NUMINT is compared because a search that missed would leave the delete
    // working on another record. The checks are EXPECT, since ASSERT cannot be used in a function
    // that returns a value.
    static std::unique_ptr<TEdicaoDocFinanceiro> Carregar(int tipo, int numint)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 2, QStringLiteral("DOCREC"));
        EXPECT_FALSE(e->NaoInicializado());
        e->DefinirTextoDaChave(QString::number(numint));
        e->BuscarRegistroDaChave();
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
        return e;
    }
};

// Each case is checked twice: `RecusaDaExclusao` must give the text, and `ExcluirDocumento` must
// then show that same text and keep the row, or delete the row when the text is empty.
TEST_F(ExclusaoNoBanco, RecusasDaExclusao)
{
    const QString quitado = QStringLiteral("Este documento não pode ser excluído porque há um ou mais vencimentos quitados vinculados a lançamentos bancários");
    const QString nota = QStringLiteral("Este registro não pode ser excluído, pois refere-se à uma Nota Fiscal Eletrônica de emissão própria que já foi "
                                        "autorizada, cancelada ou denegada e, portanto, pode gerar desconformidade com as informações previamente "
                                        "enviadas para o fisco.");
    struct Caso {
        const char *nome;
        const char *colunas, *valores;
        const char *parcela; // an instalment: SITPGTO, NUMLANBCO
        const char *statusDaNota;
        QString recusa;
    };
    // Neighbouring cases differ in one condition. A settled instalment ('Q') with bank entry 7
    // refuses, while taking away either the settlement or the entry lets the delete through;
    // FATURA 12 refuses and 0 counts as no invoice. The last case has two reasons at once and
    // fixes which one is reported.
    const Caso casos[] = {
        {"settled instalment with a bank entry", "", "", "'Q', 7", nullptr, quitado},
        {"settled instalment without a bank entry", "", "", "'Q', NULL", nullptr, {}},
        {"pending instalment with a bank entry", "", "", "'P', 7", nullptr, {}},
        {"the document itself settled with a bank entry", ", NUMLANBCO", ", 9", nullptr, nullptr, quitado},
        {"in an invoice", ", FATURA", ", 12", nullptr, nullptr, QStringLiteral("Este documento não pode ser excluído porque está vinculado à fatura número 12")},
        {"invoice 0", ", FATURA", ", 0", nullptr, nullptr, {}},
        {"NF-e authorised", "", "", nullptr, "5", nota},
        {"NF-e cancelled", "", "", nullptr, "6", nota},
        {"NF-e denied", "", "", nullptr, "7", nota},
        {"NF-e in a batch", "", "", nullptr, "4", {}},
        {"NF-e rejected", "", "", nullptr, "2", {}},
        {"bank entry and invoice: the bank entry first", ", FATURA", ", 12", "'Q', 7", nullptr, quitado},
    };
    int nfe = 800;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString colunas = QString::fromLatin1(c.colunas), valores = QString::fromLatin1(c.valores);
        // A new id per case ties the sale to a note of its own: the first case with a status gets
        // 801. Sharing an id would put the statuses of two cases on the same note. Without a
        // status the sale has no ID_DADOSNFE20 at all.
        if (c.statusDaNota) {
            ++nfe;
            Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (%1, '%2')").arg(nfe).arg(QString::fromLatin1(c.statusDaNota)));
            colunas += QStringLiteral(", ID_DADOSNFE20");
            valores += QStringLiteral(", %1").arg(nfe);
        }
        const int numint = Venda(colunas, valores);
        // This case is recognised by the start of its name, so renaming it in the table would
        // leave the sale pending, as `Venda` inserts it, instead of settled.
        if (QString::fromLatin1(c.nome).startsWith(u"the document itself"))
            Sql(QStringLiteral("update DOCREC set SITPGTO='Q' where NUMINT=%1").arg(numint));
        if (c.parcela)
            Sql(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, NUMLANBCO) values (%1, '2026-06-10', 10, %2)")
                    .arg(numint).arg(QString::fromLatin1(c.parcela)));
        auto e = Carregar(14, numint);
        EXPECT_EQ(RecusaDaExclusao(*e), c.recusa);
        // The messages of earlier cases are still in the list, so its size is kept and what comes
        // after it is compared: exactly one message, the refusal.
        const qsizetype mostradas = presenter.texts().size();
        const bool recusado = !c.recusa.isEmpty();
        e->Interativo = true;
        if (!recusado)
            presenter.answers << ui::ModalResult::Yes; // the confirmation
        EXPECT_EQ(ExcluirDocumento(*e), !recusado);
        EXPECT_TRUE(presenter.answers.isEmpty());
        if (recusado)
            EXPECT_EQ(presenter.texts().mid(mostradas), QStringList{c.recusa});
        EXPECT_EQ(Existe(numint), recusado);
    }
}

// The remittance of a sale: refused when its note is held by the authority; otherwise asked
// about, and deleted with the sale only when both answers are Yes.
TEST_F(ExclusaoNoBanco, SimplesRemessaDaVenda)
{
    struct Caso {
        const char *nome;
        const char *status;
        // In the order asked: first whether the remittance goes too, then the confirmation of the
        // delete. An empty list means the refusal must come before any question.
        std::vector<ui::ModalResult> respostas;
        bool vendaFica, remessaFica;
    };
    using R = ui::ModalResult;
    // Yes then No leaves both rows, so agreeing to the remittance deletes nothing until the
    // confirmation. No then Yes deletes the sale alone.
    const Caso casos[] = {
        {"Yes to both", "4", {R::Yes, R::Yes}, false, false},
        {"No at the confirmation keeps both", "4", {R::Yes, R::No}, true, true},
        {"No to the remittance keeps it", "1", {R::No, R::Yes}, false, true},
        {"authorised remittance", "5", {}, true, true},
        {"denied remittance", "7", {}, true, true},
    };
    int nfe = 900;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = Venda();
        Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (%1, '%2')").arg(++nfe).arg(QString::fromLatin1(c.status)));
        Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, SITPGTO, VendaOrigem, ID_DADOSNFE20) values "
                           "('Simples remessa', '2026-05-10', 10, 'I', %1, %2)").arg(venda).arg(nfe));
        // From here the highest key of DOCREC is the remittance's, which is why the sale's was
        // taken before this insert.
        const int remessa = Ultimo("DOCREC");
        auto e = Carregar(14, venda);
        e->Interativo = true;
        for (R r : c.respostas)
            presenter.answers << r;
        // Stays false when the call throws. A remittance held by the authority is reported by an
        // exception, unlike the refusals of the sale itself, which show a message and return
        // false.
        bool excluido = false;
        try {
            excluido = ExcluirDocumento(*e);
        } catch (const EErro &erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()), QStringLiteral("Existe uma NFe de simples remessa vinculada a esta venda que está autorizada, "
                                                                     "cancelada ou inutilizada. Portanto, não pode ser excluída."));
        }
        EXPECT_EQ(excluido, !c.vendaFica);
        EXPECT_EQ(Existe(venda), c.vendaFica);
        EXPECT_EQ(Existe(remessa), c.remessaFica);
        EXPECT_TRUE(presenter.answers.isEmpty()) << "every question asked";
    }
}

// A document dated in a closed accounting period asks for an authoriser before it is deleted: a
// cancel keeps it, an OK deletes it and logs the delete with its number.
TEST_F(ExclusaoNoBanco, PeriodoContabilFechadoPedeAutorizador)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    // The sale is dated 2026-05-10, so closing on 2026-05-31 puts it in the closed period; the
    // 2026-04-30 set at the end leaves the same date open.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DatFecContabil", "2026-05-31"));
    int pedidos = 0;
    ui::ModalResult resposta = ui::ModalResult::Cancel;
    // Stands in for the modal windows until the test ends. `resposta` is captured by reference, so
    // changing it below changes the answer of the next window. Any window gets that answer, but
    // only the authoriser's is counted.
    ui::ScopedModalRunner executor([&](QWidget *janela) {
        if (qobject_cast<TPedeAutorizadorCtb *>(janela))
            ++pedidos;
        return int(resposta);
    });
    const int numint = Venda();
    auto e = Carregar(14, numint);
    ASSERT_TRUE(e->Estado.ContabilizaDocumento());
    e->Interativo = true;
    // A cancelled authorisation leaves as `EAbort`, not as a false result. The same editor is used
    // for the second attempt, which must ask again: the count goes from 1 to 2.
    EXPECT_THROW(ExcluirDocumento(*e), EAbort);
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(Existe(numint));
    resposta = ui::ModalResult::Ok;
    presenter.answers << ui::ModalResult::Yes; // the confirmation
    EXPECT_TRUE(ExcluirDocumento(*e));
    EXPECT_EQ(pedidos, 2);
    EXPECT_FALSE(Existe(numint));
    // in the engine's closed-period log, the store that outlives a rolled-back save
    const auto log = ctb::LerRegistroDoFechamento();
    // The key is matched with its ";Chave=" prefix and at the end of the text, so document 12 is
    // not confused with 112 or 120. One entry for two attempts means the cancelled one was not
    // logged as a delete.
    const auto doDocumento = std::count_if(log.begin(), log.end(), [&](const ctb::TRegistroDoFechamento &r) {
        return r.Tabela == u"DOCREC" && r.Complemento.endsWith(QStringLiteral(";Chave=") + QString::number(numint));
    });
    EXPECT_EQ(doDocumento, 1);
    // after the closing date nothing is asked
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DatFecContabil", "2026-04-30"));
    auto depois = Carregar(14, Venda());
    presenter.answers << ui::ModalResult::Yes;
    EXPECT_TRUE(ExcluirDocumento(*depois));
    EXPECT_EQ(pedidos, 2);
}

// A deleted service sale leaves no receivable whose `VendaDeServico` points at it; another
// sale's link stays.
TEST_F(ExclusaoNoBanco, VendaDeServicoExcluidaPerdeSeusVinculos)
{
    const int servico = Venda(), outro = Venda();
    // `Venda` writes a fixed type, so the service sale is made by changing it afterwards. Two
    // receivables then point at it and one at the other sale; the delete must bring those counts
    // to 0 and 1.
    Sql(QStringLiteral("update DOCREC set Tipo = 'Nota de serviço' where NUMINT = %1").arg(servico));
    Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO, VendaDeServico) values "
                       "('Venda', '2026-05-10', 1, 1, 'P', %1), ('Venda', '2026-05-10', 1, 1, 'P', %1), ('Venda', '2026-05-10', 1, 1, 'P', %2)")
            .arg(servico).arg(outro));
    auto e = Carregar(1, servico);
    e->Interativo = true;
    presenter.answers << ui::ModalResult::Yes;
    EXPECT_TRUE(ExcluirDocumento(*e));
    const auto ligados = [](int venda) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from DOCREC where VendaDeServico = %1").arg(venda));
        d.open();
        return d.field(0).asInteger();
    };
    EXPECT_EQ(ligados(servico), 0);
    EXPECT_EQ(ligados(outro), 1);
}

// The supplier of a payable that wrote off an advance changes only when the operator agrees; a
// save by program keeps it; a payable without such an instalment or a save that keeps the
// supplier asks nothing.
TEST_F(ExclusaoNoBanco, TrocaDoFornecedorDeQuemBaixouAdiantamento)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarAdiantamento", "S"));
    Sql(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO, FORNECEDOR) values ('Comum', '2026-05-10', 10, 10, 'P', 71)"));
    // One payable of supplier 71 serves all the cases: the check is called directly and nothing is
    // saved, so the stored supplier is 71 again at each load. What changes in the table is the
    // instalment's SITPGTO, where 'A' is the written-off advance.
    const int numint = Ultimo("DOCPAG");
    Sql(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-06-10', 10, 'P')").arg(numint));
    const QString recusa = QStringLiteral("Fornecedor não pode ser alterado! Favor cancelar a edição ou voltar o cadastro anterior.");
    struct Caso {
        const char *nome;
        const char *parcela;
        int fornecedor;
        bool interativo;
        std::vector<ui::ModalResult> respostas;
        bool recusado;
    };
    using R = ui::ModalResult;
    const Caso casos[] = {
        {"no advance written off", "P", 72, true, {}, false},
        {"advance, the operator agrees", "A", 72, true, {R::Yes}, false},
        {"advance, the operator declines", "A", 72, true, {R::No}, true},
        {"advance, a save by program", "A", 72, false, {}, true},
        {"advance, the supplier kept", "A", 71, true, {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("update DOCPAGVC set SITPGTO = '%1' where NUMINT = %2").arg(QString::fromLatin1(c.parcela)).arg(numint));
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 2, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        e->DefinirTextoDaChave(QString::number(numint));
        e->BuscarRegistroDaChave();
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
        // The edit has to begin before the supplier is typed, because `CadastroAoEditar` holds the
        // one the document had at that moment, and 71 is what tells a change to 72 from typing 71
        // again.
        e->TabelaEdicao.edit();
        EXPECT_EQ(e->CadastroAoEditar, 71);
        e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).setValue(c.fornecedor);
        e->Interativo = c.interativo;
        for (R r : c.respostas)
            presenter.answers << r;
        const qsizetype mostradas = presenter.texts().size();
        try {
            VerificarTrocaDeCadastro(*e);
            EXPECT_FALSE(c.recusado);
        } catch (const EErro &erro) {
            EXPECT_TRUE(c.recusado);
            EXPECT_EQ(erro.Mensagem(), recusa);
        }
        EXPECT_TRUE(presenter.answers.isEmpty());
        // One message per answer: the question is the only thing shown. The refusal travels in the
        // exception, so a save by program is refused with nothing on the screen.
        EXPECT_EQ(presenter.texts().size() - mostradas, qsizetype(c.respostas.size()));
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), c.fornecedor) << "what was typed stays";
    }
}


// The counter-document of an advance write-off deleted in the editor gives its advances on the
// other side back their balance; advances another write-off closed stay closed.
TEST_F(ExclusaoNoBanco, ContrapartidaDaBaixaExcluidaReabreOsAdiantamentos)
{
    // The counter-document of 200 covers the advances of 120 and 80, which point at it through
    // `Id_PGRCGeradoAdt`. The third, of 50, is closed too but has no link, so it must not be
    // touched.
    Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO, SITADT) values ('Adiantamento', '2026-05-10', 200, 200, 'P', 'D')"));
    const int contrapartida = Ultimo("DOCREC");
    Sql(QStringLiteral("insert into DOCPAG (Tipo, VALOR, SITPGTO, SITADT, Id_PGRCGeradoAdt) values ('Adiantamento', 120, 'Q', 'B', %1), "
                       "('Adiantamento', 80, 'Q', 'B', %1), ('Adiantamento', 50, 'Q', 'B', null)").arg(contrapartida));
    auto e = Carregar(40, contrapartida);
    e->Interativo = true;
    presenter.answers << ui::ModalResult::Yes << ui::ModalResult::Yes;
    ASSERT_TRUE(ExcluirDocumento(*e)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(Existe(contrapartida));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // There is no filter, so the comparison counts on DOCPAG holding just these three advances;
    // the order by value fixes the sequence. The linked ones go from 'B' to 'N' and lose the link,
    // as in "80/N/0", while "50/B/0" is as inserted, its null link read as 0.
    d.setSql(QStringLiteral("select VALOR, SITADT, coalesce(Id_PGRCGeradoAdt, 0) from DOCPAG order by VALOR"));
    d.open();
    QStringList linhas;
    for (; !d.eof(); d.next())
        linhas << QString::number(d.field(0).asFloat()) + u'/' + d.field(1).asString() + u'/' + QString::number(d.field(2).asInteger());
    EXPECT_EQ(linhas, (QStringList{u"50/B/0"_qs, u"80/N/0"_qs, u"120/N/0"_qs}));
}

} // namespace exclusao_teste
