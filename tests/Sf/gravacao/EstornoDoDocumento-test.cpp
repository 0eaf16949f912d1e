// A document that reverses another takes what of it is not reversed yet: a number the list would
// not offer is refused, the items already present go only when the operator agrees, a return of a
// billing-only sale moves no stock, and an empty history is proposed from the reversed document.
#include "Sf/gravacao/EstornoDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/RenegociacaoNaDevolucao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace estornododocumento_teste {

class Editor : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    // the save after the renegotiation can be made to fail
    bool FalharNaSegunda = false;
    int Gravacoes = 0;
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        if (++Gravacoes == 2 && FalharNaSegunda)
            throw EErro(QStringLiteral("Falha injetada"));
    }
};

class EstornoDoDocumento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DataFechamentoEstoque", "2000-01-01"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Parceiro', 'SP')"));
        Sql(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '001')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'PAR')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (1, 'PAR')\n"
            "insert into REF (Numref, Ident, Tipo) values (1, 'Parafuso', 'G')\n"
            "insert into REF (Numref, Ident, Tipo) values (2, 'Kit', 'G')"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static int Maior(const char *tabela) { return Valor(QStringLiteral("max(NUMINT) from %1").arg(QString::fromLatin1(tabela))).toInt(); }
    // A stored entry of `qtde` units of product 1.
    static int EntradaGravada(double qtde)
    {
        Sql(QStringLiteral("insert into DOCPAG (TIPO, LOCAL, FORNECEDOR, DATAEMI, DATENT, CODDOC, NUMDOC, SERDOC, SITPGTO) "
                           "values ('Entrada', '001', 1, '2026-05-02', '2026-05-02', 'NF', 12, '1', 'I')"));
        const int n = Maior("DOCPAG");
        Sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 1, %2, 3)").arg(n).arg(qtde));
        return n;
    }
    std::unique_ptr<Editor> Novo(int tipo)
    {
        auto e = std::make_unique<Editor>(nullptr, tipo, 1, QStringLiteral("DOCREC"));
        EXPECT_FALSE(e->NaoInicializado());
        // typed by the operator: the reference's check runs
        e->Interativo = true;
        Por(*e, "LOCAL", QStringLiteral("001"));
        Por(*e, "CLIENTE", 1);
        Por(*e, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        return e;
    }
    static void Por(TEdicaoDocFinanceiro &e, const char *campo, const QVariant &v)
    {
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // The items as "product quantity".
    static QStringList Itens(TEdicaoDocFinanceiro &e)
    {
        QStringList r;
        db::Dataset &i = *e.ItensDoDocumento();
        for (i.first(); !i.eof(); i.next())
            r << QStringLiteral("%1 %2").arg(i.fieldByName(QStringLiteral("NUMREF")).asInteger()).arg(i.fieldByName(QStringLiteral("QTDE")).asFloat());
        return r;
    }
    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
};

// The kinds that reverse a document: which columns they fill, what they refer to and which
// documents already reversed it.
TEST_F(EstornoDoDocumento, TiposQueEstornam)
{
    struct Caso {
        int tipo;
        bool receber;
        const char *cabecalho, *pessoa, *tipoQueEstorna;
        bool saida;
    };
    const Caso casos[] = {
        {15, true, "DocSaidaEstornado", "CLIENTE", "Transferência", true},
        {18, true, "DocSaidaEstornado", "CLIENTE", "Retorno", true},
        {19, true, "DocSaidaEstornado", "CLIENTE", "Retorno", true},
        {28, false, "DocSaidaEstornado", "FORNECEDOR", "Simples remessa", true},
        {30, true, "DocSaidaEstornado", nullptr, "Simples faturamento", true},
        {20, true, "DocEntradaEstornado", "CLIENTE", nullptr, false},
        {28, true, "DocEntradaEstornado", "CLIENTE", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const auto t = sf::EstornoDe(c.tipo, c.receber);
        ASSERT_TRUE(t);
        EXPECT_STREQ(t->Cabecalho, c.cabecalho);
        EXPECT_EQ(QString::fromLatin1(t->Pessoa ? t->Pessoa : ""), QString::fromLatin1(c.pessoa ? c.pessoa : ""));
        EXPECT_EQ(QString::fromUtf8(t->TipoQueEstorna ? t->TipoQueEstorna : ""), QString::fromUtf8(c.tipoQueEstorna ? c.tipoQueEstorna : ""));
        EXPECT_EQ(t->RefereSaida, c.saida);
    }
    EXPECT_FALSE(sf::EstornoDe(30, false));
    EXPECT_FALSE(sf::EstornoDe(14, true));
}

// An entry of 10 with a devolution of 4 saved: another devolution offers 6; the saved one checked
// again offers the 10, its own items not counted; the history names the entry.
TEST_F(EstornoDoDocumento, DevolucaoOfereceOQueRestaDaEntrada)
{
    const int entrada = EntradaGravada(10);
    auto primeira = Novo(20);
    Por(*primeira, "DocEntradaEstornado", entrada);
    EXPECT_EQ(Itens(*primeira), QStringList{QStringLiteral("1 10")});
    EXPECT_EQ(primeira->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed(), QStringLiteral("Devolução de NF 12 1"));
    primeira->ItensDoDocumento()->first();
    primeira->AlterarItemDoDocumento(false, [](db::Dataset &d) { d.fieldByName(QStringLiteral("QTDE")).setValue(4.0); });
    ASSERT_EQ(Gravar(*primeira), QString()) << presenter.texts().join(u'\n').toStdString();

    auto segunda = Novo(20);
    Por(*segunda, "HISTORICO", QStringLiteral("Devolução parcial"));
    Por(*segunda, "DocEntradaEstornado", entrada);
    EXPECT_EQ(Itens(*segunda), QStringList{QStringLiteral("1 6")});
    EXPECT_EQ(segunda->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Devolução parcial"));
    EXPECT_EQ(segunda->ItensDoDocumento()->fieldByName(QStringLiteral("DocEntradaEstornadoIT")).asInteger(), entrada);

    // with items present the operator is asked first: No keeps them and the number
    presenter.answers << ui::ModalResult::No;
    Por(*primeira, "DocEntradaEstornado", QVariant());
    EXPECT_THROW(Por(*primeira, "DocEntradaEstornado", entrada), std::exception);
    EXPECT_EQ(Itens(*primeira), QStringList{QStringLiteral("1 4")});
    presenter.answers << ui::ModalResult::Yes;
    Por(*primeira, "DocEntradaEstornado", entrada);
    EXPECT_EQ(Itens(*primeira), QStringList{QStringLiteral("1 10")});
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8(sf::PerguntaSubstituirItens)));
}

// A number the list would not offer is refused with its message and the field keeps its value;
// the transfer's return is checked by the list too.
TEST_F(EstornoDoDocumento, NumeroForaDaListaERecusado)
{
    const int entrada = EntradaGravada(3);
    Sql(QStringLiteral("update DOCPAG set LOCAL = NULL where NUMINT = %1").arg(entrada));
    struct Caso {
        int tipo;
        const char *campo, *mensagem;
    };
    const Caso casos[] = {
        {20, "DocEntradaEstornado", "Documento a estornar não é válido para este local e fornecedor"},
        {15, "DocSaidaEstornado", "Documento a estornar não é válido para este local e cliente"},
        {18, "DocSaidaEstornado", "Documento a estornar não é válido para este local e cliente"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto e = Novo(c.tipo);
        try {
            Por(*e, c.campo, entrada);
            ADD_FAILURE() << "aceitou";
        } catch (const EErro &erro) {
            EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(e->TabelaEdicao.fieldByName(QString::fromLatin1(c.campo)).isNull());
        // 0 fills nothing
        Por(*e, c.campo, 0);
        EXPECT_TRUE(Itens(*e).isEmpty());
        // a program writing the document sets the reference as it stands
        e->Interativo = false;
        Por(*e, c.campo, entrada);
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QString::fromLatin1(c.campo)).asInteger(), entrada);
        EXPECT_TRUE(Itens(*e).isEmpty());
    }
}

// A return of a billing-only sale moves no stock; it takes what earlier returns did not bring
// back, leaves the components out (an item without the mark is not one) and names the sale.
TEST_F(EstornoDoDocumento, RetornoDeSimplesFaturamento)
{
    Sql(QStringLiteral("insert into DOCREC (TIPO, LOCAL, CLIENTE, DATAEMI, CODDOC, NUMDOC, SITPGTO) "
                       "values ('Simples faturamento', '001', 1, '2026-05-03', 'NF', 40, 'I')"));
    const int venda = Maior("DOCREC");
    Sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, Componente) values (%1, 1, 5, 2, NULL)").arg(venda));
    Sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, Componente) values (%1, 2, 1, 9, 'S')").arg(venda));
    Sql(QStringLiteral("insert into DOCREC (TIPO, LOCAL, CLIENTE, DATAEMI, DocSaidaEstornado, SITPGTO) "
                       "values ('Retorno', '001', 1, '2026-05-04', %1, 'I')").arg(venda));
    Sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 1, 2, 2)").arg(Maior("DOCREC")));
    // a cancelled return brought nothing back
    Sql(QStringLiteral("insert into DOCREC (TIPO, LOCAL, CLIENTE, DATAEMI, DocSaidaEstornado, SITPGTO) "
                       "values ('Retorno', '001', 1, '2026-05-04', %1, 'C')").arg(venda));
    Sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 1, 1, 2)").arg(Maior("DOCREC")));

    auto e = Novo(19);
    const char antes = e->Estado.TipMov;
    EXPECT_NE(antes, 'N');
    Por(*e, "DocSaidaEstornado", venda);
    EXPECT_EQ(e->Estado.TipMov, 'N');
    EXPECT_EQ(Itens(*e), QStringList{QStringLiteral("1 3")});
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed(), QStringLiteral("Retorno de NF 40"));
    ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("TIPMOV from DOCREC where NUMINT = %1").arg(Maior("DOCREC"))).toString(), QStringLiteral("N"));
}

// A new return of a purchase offers the renegotiation of the purchase when the company asks for
// it; a credit made for the supplier marks the return and saves it again, and a second save that
// fails says why and leaves the return as first saved.
TEST_F(EstornoDoDocumento, RenegociacaoDoDocumentoDevolvido)
{
    struct Chamada {
        int numint;
        bool pagar;
    };
    std::vector<Chamada> chamadas;
    bool credito = false;
    sf::DefinirRenegociacaoDoDevolvido([&](int numint, bool pagar) {
        chamadas.push_back({numint, pagar});
        return credito;
    });
    struct Caso {
        const char *nome, *parametro;
        bool credito, falhar;
        bool chamada;
        const char *gerado;
    };
    const Caso casos[] = {
        {"not asked for", "N", true, false, false, ""},
        {"no credit made", "S", false, false, true, ""},
        {"a credit made", "S", true, false, true, "S"},
        {"the second save fails", "S", true, true, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("RenegociarPagamentosNaDevoluca", c.parametro));
        chamadas.clear();
        presenter.shown.clear();
        credito = c.credito;
        const int entrada = EntradaGravada(2);
        auto e = Novo(20);
        Por(*e, "DocEntradaEstornado", entrada);
        e->FalharNaSegunda = c.falhar;
        ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
        ASSERT_EQ(chamadas.size(), c.chamada ? 1u : 0u);
        if (c.chamada) {
            EXPECT_EQ(chamadas[0].numint, entrada);
            EXPECT_TRUE(chamadas[0].pagar);
        }
        const int devolucao = Maior("DOCREC");
        EXPECT_EQ(Valor(QString::fromUtf8("coalesce(\"CréditoGerado\", '') from DOCREC where NUMINT = %1").arg(devolucao)).toString().trimmed(),
                  QString::fromLatin1(c.gerado));
        EXPECT_EQ(presenter.texts().contains(QStringLiteral("Falha injetada")), c.falhar);
    }
    sf::DefinirRenegociacaoDoDevolvido({});
    // without a renegotiation installed nothing is renegotiated
    EXPECT_FALSE(sf::RenegociarDocumentoDevolvido(1, true));
}

} // namespace estornododocumento_teste

#include "Sf/faturas/DialogosDeRenegociacao.h"
#include "platform/ui/Modal.h"

#include <QPushButton>

namespace estornododocumento_teste {

// The invoicing's renegotiation behind the save: a purchase with nothing pending offers the
// credit; the credit's editor cancelled leaves the return unmarked and writes no credit, saved it
// marks the return and the credit is the supplier's, internal ('I'), of the return's value.
TEST_F(EstornoDoDocumento, ACreditoDaDevolucaoSoQuandoOEditorGrava)
{
    sf::faturas::InstalarRenegociacaoDoDevolvido();
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("RenegociarPagamentosNaDevoluca", "S"));
    for (const bool gravar : {false, true}) {
        SCOPED_TRACE(gravar ? "saved" : "cancelled");
        const int entrada = EntradaGravada(2);
        Sql(QStringLiteral("update DOCPAG set SITAUTQUI = 'N' where NUMINT = %1").arg(entrada));
        presenter.shown.clear();
        presenter.answers = {ui::ModalResult::Yes};
        bool emTransacao = true;
        ui::ScopedModalRunner editor([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoDocFinanceiro *>(w);
            if (!e)
                return int(ui::ModalResult::Cancel);
            emTransacao = ModuloDados->Empresa.inTransaction();
            if (!gravar)
                return int(ui::ModalResult::Cancel);
            QString mensagem;
            e->GravarRegistro(false, mensagem, nullptr, true);
            EXPECT_EQ(mensagem, QString());
            return int(ui::ModalResult::Ok);
        });
        const int creditosAntes = Valor(QStringLiteral("count(*) from DOCPAG where TIPO = 'Credito'")).toInt();
        auto e = Novo(20);
        Por(*e, "DocEntradaEstornado", entrada);
        Por(*e, "VALORLCTO", 6);
        ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_FALSE(emTransacao);
        EXPECT_TRUE(presenter.texts().contains(sf::faturas::PerguntaDoCredito(false))) << presenter.texts().join(u'\n').toStdString();
        const int devolucao = Maior("DOCREC");
        EXPECT_EQ(Valor(QString::fromUtf8("coalesce(\"CréditoGerado\", 'N') from DOCREC where NUMINT = %1").arg(devolucao)).toString().trimmed(),
                  gravar ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCPAG where TIPO = 'Credito'")).toInt(), creditosAntes + (gravar ? 1 : 0));
        if (gravar)
            EXPECT_EQ(Valor(QStringLiteral("cast(FORNECEDOR as varchar(10)) + '|' + SITPGTO from DOCPAG where TIPO = 'Credito'")).toString(),
                      QStringLiteral("1|I"));
    }
    sf::DefinirRenegociacaoDoDevolvido({});
}

} // namespace estornododocumento_teste
