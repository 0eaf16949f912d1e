// The classification filled in bulk on the editor's open datasets: an apportionment table over the
// document's value, the proportional link of categories and cost centres, and the transfer of a
// cost centre's value to others.
#include "Sf/parcelas/ClassificacaoEmLote.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace classificacaoemlote_teste {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

class ClassificacaoEmLote : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }
    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        if (!d)
            throw std::runtime_error(componente);
        if (!d->isActive())
            d->open();
        return *d;
    }
    static void Cabecalho(TEdicaoDocFinanceiro &e, Valores valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
    static void Linha(TEdicaoDocFinanceiro &e, const char *componente, Valores valores)
    {
        db::Dataset &d = D(e, componente);
        d.append();
        for (const auto &[campo, valor] : valores)
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d.post();
    }
    static std::string Linhas(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<const char *> colunas)
    {
        db::Dataset &d = D(e, componente);
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char *c : colunas)
                l << d.fieldByName(QString::fromUtf8(c)).asString().trimmed();
            r << l.join(u'/');
        }
        return r.join(u' ').toStdString();
    }
    template <class F>
    static QString Mensagem(F f)
    {
        try {
            f();
        } catch (const std::exception &erro) {
            return QString::fromUtf8(erro.what());
        }
        return {};
    }
};

// Each share is rounded to the cent and what the shares leave goes to the table's last cost
// centre: on its line when that was the last written, on a new one otherwise. A table whose rows
// all name a category makes the categories too; one without leaves them as they are.
TEST_F(ClassificacaoEmLote, RateioPorTabela)
{
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual, Categoria) values "
                          "('T1', 'A', 33.333, NULL), ('T1', 'B', 33.333, NULL), ('T1', 'C', 33.333, NULL), "
                          "('N9', 'A', 50, NULL), ('N9', 'B', 40, NULL), "
                          "('GR', 'A', 50, NULL), ('GR', 'B', 60, NULL), "
                          "('VI', 'A', 60, 'E1'), ('VI', 'B', 30, 'E2'), ('VI', 'C', 10, 'E1'), "
                          "('BR', 'A', 50, NULL), ('BR', '', 50, NULL)"));
    struct Caso {
        const char *nome, *tabela;
        double valor;
        std::string centros, categorias;
    } casos[] = {
        {"thirds", "T1", 100, "A//33,33 B//33,33 C//33,34", "OLD/100"},
        {"a table at 90 %", "N9", 100, "A//50 B//50", "OLD/100"},
        // the share over what is left is skipped; what is left goes to the last cost centre
        {"a share larger than the rest", "GR", 100, "A//50 B//50", "OLD/100"},
        {"linked", "VI", 250, "A/E1/150 B/E2/75 C/E1/25", "E1/175 E2/75"},
        // the blank cost centre sorts first and adds nothing; what it leaves goes to the last, A
        {"a blank cost centre adds nothing", "BR", 100, "A//100", "OLD/100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(0, "DOCPAG");
        Cabecalho(*e, {{"VALORLCTO", c.valor}});
        Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("OLD")}, {"VALOR", 100.0}});
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("Z")}, {"VALOR", 100.0}});
        EXPECT_EQ(Mensagem([&] { RatearPorTabela(*e, QString::fromLatin1(c.tabela)); }), QString());
        EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "CONTAEV", "VALOR"}), c.centros);
        EXPECT_EQ(Linhas(*e, "qryDocpagev", {"CONTAEV", "VALOR"}), c.categorias);
    }
    auto e = Editor(0, "DOCPAG");
    EXPECT_EQ(Mensagem([&] { RatearPorTabela(*e, QString()); }), QStringLiteral("Rateio não foi definido"));
    EXPECT_EQ(Mensagem([&] { RatearPorTabela(*e, QStringLiteral("T1")); }), QStringLiteral("Valor não foi definido"));
}

// Every category over the cost centres in their proportions, the rounding on the last; cost
// centres without value are refused.
TEST_F(ClassificacaoEmLote, VinculoProporcional)
{
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"VALORLCTO", 100.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("E1")}, {"VALOR", 70.0}});
    Linha(*e, "qryDocpagev", {{"CONTAEV", QStringLiteral("E2")}, {"VALOR", 30.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("A")}, {"VALOR", 66.67}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("B")}, {"VALOR", 33.33}});
    EXPECT_EQ(Mensagem([&] { VincularCategoriasAosCentrosDeCusto(*e); }), QString());
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "CONTAEV", "VALOR"}), "A/E1/46,67 B/E1/23,33 A/E2/20 B/E2/10");
    auto vazio = Editor(0, "DOCPAG");
    Linha(*vazio, "qryDocpagev", {{"CONTAEV", QStringLiteral("E1")}, {"VALOR", 70.0}});
    EXPECT_EQ(Mensagem([&] { VincularCategoriasAosCentrosDeCusto(*vazio); }),
              QStringLiteral("Valor total dos centros de custos deve ser maior que zero para montagem do vínculo proporcional com as categorias"));
}

// The transfer takes the first line of the origin only, spreads it by the table given, and the
// row written goes the other side's way with the document's due date.
TEST_F(ClassificacaoEmLote, TransferenciaEntreCentros)
{
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('TR', 'D1', 60), ('TR', 'D2', 40)"));
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"VALORLCTO", 300.0}, {"DATAVENC", QDateTime(QDate(2026, 4, 10), QTime())}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("O")}, {"CONTAEV", QStringLiteral("E9")}, {"VALOR", 100.0}});
    Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("O")}, {"VALOR", 200.0}});
    Linha(*e, "qryDoctrf", {});
    EXPECT_EQ(Mensagem([&] { RatearTransferencia(*e, QStringLiteral("TR")); }), QStringLiteral("Centro de custo origem não foi definido"));
    db::Dataset &trf = D(*e, "qryDoctrf");
    trf.edit();
    trf.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("O"));
    trf.post();
    EXPECT_EQ(Mensagem([&] { RatearTransferencia(*e, QStringLiteral("TR")); }), QStringLiteral("Categoria origem não foi definida"));
    trf.edit();
    trf.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("E8"));
    trf.post();
    // the line of another category is not the origin's; the one without category is
    EXPECT_EQ(Mensagem([&] { RatearTransferencia(*e, QStringLiteral("TR")); }), QString());
    EXPECT_EQ(Linhas(*e, "qryDoctrfds", {"CONTACC", "VALOR"}), "D1/120 D2/80");
    trf.edit();
    trf.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("Q"));
    trf.post();
    EXPECT_EQ(Mensagem([&] { RatearTransferencia(*e, QStringLiteral("TR")); }),
              QStringLiteral("Valor a transferir não foi obtido. É necessário haver uma classificação para o Centro de Custo origem com valor "
                             "definido"));
    PrepararTransferencia(*e);
    EXPECT_EQ(Linhas(*e, "qryDoctrf", {"Tipo"}), "R");
    EXPECT_EQ(trf.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 4, 10));
    // a transfer row still being typed takes its destinations as well
    auto n = Editor(0, "DOCPAG");
    Cabecalho(*n, {{"VALORLCTO", 100.0}});
    Linha(*n, "qryDocpagcc", {{"CONTACC", QStringLiteral("O")}, {"VALOR", 100.0}});
    db::Dataset &nova = D(*n, "qryDoctrf");
    nova.append();
    nova.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("O"));
    nova.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("E9"));
    EXPECT_EQ(Mensagem([&] { RatearTransferencia(*n, QStringLiteral("TR")); }), QString());
    EXPECT_EQ(Linhas(*n, "qryDoctrfds", {"CONTACC", "VALOR"}), "D1/60 D2/40");
    auto r = Editor(0, "DOCREC");
    Linha(*r, "qryDoctrf", {{"CONTACC", QStringLiteral("O")}});
    PrepararTransferencia(*r);
    EXPECT_EQ(Linhas(*r, "qryDoctrf", {"Tipo"}), "P");
}

} // namespace classificacaoemlote_teste
