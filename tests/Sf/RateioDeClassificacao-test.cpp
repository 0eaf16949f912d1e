// A category's value spread over cost centres by the company's tables and by works, and one
// category line with its cost-centre lines written into a document's datasets.
#include "Sf/RateioDeClassificacao.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace rateio_teste {

// Builds an in-memory line dataset with no connection or SQL, so its columns are exactly those
// added here. With comCategoria it has the shape of a document's cost-centre lines; without it,
// that of the buffer handed to GravarClassificacao, which has no category column. Linha and
// Conteudo go by position, so the column order matters.
std::unique_ptr<db::Dataset> Linhas(bool comCategoria, bool comObra = false)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("linhas"));
    d->setLocal(true);
    if (comCategoria)
        d->addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    d->addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    d->addField(QStringLiteral("VALOR"), db::FieldType::Float);
    // Obra goes last so that the positions of the columns before it stay the same with or without
    // works.
    if (comObra)
        d->addField(QStringLiteral("Obra"), db::FieldType::Integer);
    d->open();
    return d;
}

std::unique_ptr<db::Dataset> Categorias()
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("categorias"));
    d->setLocal(true);
    d->addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    d->addField(QStringLiteral("VALOR"), db::FieldType::Float);
    d->open();
    return d;
}

// Fills the fields by position, so the values must follow the order of the addField calls. {"A",
// 40.0} suits Linhas(false), where it gives CONTACC and VALOR; on Linhas(true) the same list would
// land in CONTAEV and CONTACC. A list shorter than the columns leaves the last ones unset, and one
// longer would index past them.
void Linha(db::Dataset &d, const QVariantList &valores)
{
    d.append();
    for (int i = 0; i < valores.size(); ++i)
        d.field(i).setValue(valores[i]);
    d.post();
}

// "CONTAEV CONTACC VALOR [Obra]" per line, in order.
QStringList Conteudo(db::Dataset &d)
{
    QStringList r;
    // Walks the dataset with its own cursor and leaves it at the end, so a test that next acts on
    // the current line must position the dataset again.
    for (d.first(); !d.eof(); d.next()) {
        QStringList campos;
        // Amounts are fixed at two decimals, so a share such as 33.34 compares as text whatever
        // binary remainder the subtraction leaves.
        for (int i = 0; i < d.fieldCount(); ++i)
            campos << (d.field(i).fieldName() == u"VALOR" ? QString::number(d.field(i).asFloat(), 'f', 2) : d.field(i).asString());
        r << campos.join(u' ');
    }
    return r;
}

// Seeds two sources of percentages: RatCCCat, keyed by category, and RatPorcentuais, keyed by a
// table code that a category can point to through EVENTO.Rateio.
class Rateio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The sums are chosen on purpose: 40/60 and METADE reach 100, TERCOS stops at 99.99 and
        // DEMAIS goes to 120, which exercises the remainder and the skipped share.
        for (const auto &[conta, centro, perc] : std::initializer_list<std::tuple<const char *, const char *, double>>{
                 {"40/60", "A", 40}, {"40/60", "B", 60}, {"TERCOS", "A", 33.33}, {"TERCOS", "B", 33.33},
                 {"TERCOS", "C", 33.33}, {"METADE", "A", 50}, {"METADE", "B", 50}, {"DEMAIS", "A", 70},
                 {"DEMAIS", "B", 50}})
            Executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values (:E, :C, :P)"),
                     {QString::fromUtf8(conta), QString::fromUtf8(centro), perc});
        // TABELADA has no RatCCCat lines; its split can come only from table T1, named in its
        // Rateio column.
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Rateio) values ('TABELADA', 'Tabelada', 'T1')"));
        Executar(QStringLiteral("insert into Rateio ([Código], [Descrição]) values ('T1', 'Tabela 1')"));
        for (const auto &[centro, perc] : std::initializer_list<std::pair<const char *, double>>{{"X", 25}, {"Y", 75}})
            Executar(QStringLiteral("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values ('T1', :C, :P)"),
                     {QString::fromUtf8(centro), perc});
    }
    // Binds the values by position: parseFrom creates the parameters from the names in the SQL,
    // and must run before p[i] is indexed. With :E, :C, :P the list is category, centre,
    // percentage.
    static void Executar(const QString &sql, const QVariantList &valores = {})
    {
        db::Params p;
        p.parseFrom(sql);
        for (int i = 0; i < valores.size(); ++i)
            p[i].setValue(valores[i]);
        ModuloDados->Empresa.execute(sql, p);
    }
};

TEST_F(Rateio, CentrosDeCustoPelasTabelasDaEmpresa)
{
    struct Caso {
        const char *categoria, *codigo;
        double valor;
        QStringList esperadas;
    };
    // The last two cases use the same T1 table, 25 and 75 per cent: 80 gives 20 and 60, 40 gives
    // 10 and 30. In the last one the code passed in wins over the category's own 40/60 split.
    const Caso casos[] = {
        {"40/60", "", 100.0, {"40/60 A 40.00", "40/60 B 60.00"}},
        // the cent the percentages leave joins the last line, which has the last cost centre
        {"TERCOS", "", 100.0, {"TERCOS A 33.33", "TERCOS B 33.33", "TERCOS C 33.34"}},
        // a share beyond what is left is skipped; the rest goes to the last cost centre read
        {"DEMAIS", "", 100.0, {"DEMAIS A 70.00", "DEMAIS B 30.00"}},
        // the register's table, and a table named for this line
        {"TABELADA", "", 80.0, {"TABELADA X 20.00", "TABELADA Y 60.00"}},
        {"40/60", "T1", 40.0, {"40/60 X 10.00", "40/60 Y 30.00"}},
    };
    for (const Caso &c : casos) {
        // A new target for each case, since the split adds lines and those of an earlier case
        // would show up in the comparison.
        auto alvo = Linhas(true);
        sf::RatearCentrosDeCusto(QString::fromUtf8(c.categoria), c.valor, *alvo, QString::fromUtf8(c.codigo));
        EXPECT_EQ(Conteudo(*alvo), c.esperadas) << c.categoria << " " << c.codigo;
    }
}

TEST_F(Rateio, UmaCategoriaDeDuasObrasDivideCadaCentroDeCusto)
{
    sf::ListaRateio obras;
    sf::AdicionarNaListaRateio(obras, QStringLiteral("METADE"), 1, 30.0);
    sf::AdicionarNaListaRateio(obras, QStringLiteral("METADE"), 2, 70.0);
    sf::AdicionarNaListaRateio(obras, QStringLiteral("METADE"), 0, 500.0); // no works: left out
    sf::AdicionarNaListaRateio(obras, QStringLiteral("OUTRA"), 3, 10.0);
    // Four calls leave three entries: the one with works 0 is dropped on adding, while OUTRA stays
    // in the list and is passed over later, when METADE is split.
    ASSERT_EQ(obras.size(), 3u);
    auto alvo = Linhas(true, true);
    sf::RatearCentrosDeCusto(QStringLiteral("METADE"), 100.0, *alvo, QString(), nullptr, &obras);
    // Each centre takes half of 100, and that 50 is divided 30 to 70 between the works: 15 and 35.
    // The lines come out by centre first and by works within it.
    EXPECT_EQ(Conteudo(*alvo),
              (QStringList{"METADE A 15.00 1", "METADE A 35.00 2", "METADE B 15.00 1", "METADE B 35.00 2"}));
}

TEST_F(Rateio, ClassificacaoGravadaNosConjuntosDoDocumento)
{
    auto categorias = Categorias();
    auto centros = Linhas(true);
    auto buffer = Linhas(false);
    Linha(*buffer, {"A", 40.0});
    Linha(*buffer, {"B", 60.0});
    // The third member is left to its default, and the line is appended, as for a new category.
    // The buffer lines gain the category on their way into the centres, and their 40 and 60 add up
    // to its 100.
    sf::GravarClassificacao({QStringLiteral("40/60"), 100.0}, *buffer, *categorias, *centros);
    EXPECT_EQ(Conteudo(*categorias), QStringList{"40/60 100.00"});
    EXPECT_EQ(Conteudo(*centros), (QStringList{"40/60 A 40.00", "40/60 B 60.00"}));

    // a second category, then the first changed to another category with one line fewer
    buffer = Linhas(false);
    Linha(*buffer, {"C", 50.0});
    sf::GravarClassificacao({QStringLiteral("OUTRA"), 50.0}, *buffer, *categorias, *centros);
    // A change applies to the current category line, so the cursor must be on 40/60 before the
    // call below; otherwise OUTRA, just added, would be the one changed.
    categorias->first();
    buffer = Linhas(false);
    Linha(*buffer, {"D", 100.0});
    // False in the third member marks a change to the current line instead of a new one.
    sf::LinhaDeClassificacao mudada{QStringLiteral("NOVA"), 100.0, false};
    sf::GravarClassificacao(mudada, *buffer, *categorias, *centros);
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"NOVA 100.00", "OUTRA 50.00"}));
    // The old lines A and B of 40/60 are gone and D stands in their place, before OUTRA's line,
    // which is untouched.
    EXPECT_EQ(Conteudo(*centros), (QStringList{"NOVA D 100.00", "OUTRA C 50.00"}));

    // the last category deleted takes every cost-centre line
    categorias->first();
    sf::ExcluirClassificacao(*categorias, *centros);
    EXPECT_EQ(Conteudo(*centros), QStringList{"OUTRA C 50.00"});
    // No repositioning is needed here: Conteudo moved the cursor of the centres, not of the
    // categories, where OUTRA is the one line left.
    sf::ExcluirClassificacao(*categorias, *centros);
    EXPECT_TRUE(centros->isEmpty());
}

// The refusals leave the document's lines as they were.
TEST_F(Rateio, CategoriaRepetidaECentrosQueNaoConferemSaoRecusados)
{
    auto categorias = Categorias();
    auto centros = Linhas(true);
    Linha(*categorias, {"X", 10.0});
    Linha(*categorias, {"Y", 20.0});
    // A buffer with no lines, so that the refusals below come from the category and not from the
    // sum of the centres.
    auto vazio = Linhas(false);
    struct Caso {
        const char *nome;
        sf::LinhaDeClassificacao linha;
        int linhaAtual; // the line being changed
        const char *mensagem;
    };
    const Caso casos[] = {
        {"nova com a categoria de outra", {QStringLiteral("Y"), 5.0, true}, -1, "Conta Y já foi lançada"},
        {"mudada para a categoria de outra", {QStringLiteral("Y"), 10.0, false}, 0, "Conta Y já foi lançada"},
        {"nova sem categoria", {QStringLiteral(" "), 5.0, true}, -1, "Categoria não foi definida"},
    };
    for (const Caso &c : casos) {
        categorias->first();
        if (c.linhaAtual > 0)
            categorias->next();
        // A call that returns without throwing reaches ADD_FAILURE, which records the failure and
        // lets the remaining cases run. The exact message is compared, so a refusal for another
        // reason also fails.
        try {
            sf::GravarClassificacao(c.linha, *vazio, *categorias, *centros);
            ADD_FAILURE() << c.nome;
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
    // changing a line keeping its own category is no repetition
    categorias->first();
    // The search for a repeated category has to leave out the current line. The empty buffer is
    // accepted with a value of 15, so the sum of the centres is not demanded when there are none.
    EXPECT_NO_THROW(sf::GravarClassificacao({QStringLiteral("X"), 15.0, false}, *vazio, *categorias, *centros));
    auto buffer = Linhas(false);
    Linha(*buffer, {"A", 30.0});
    Linha(*buffer, {"B", 30.0});
    try {
        // The centres add up to 60 against a category of 70.
        sf::GravarClassificacao({QStringLiteral("Z"), 70.0, true}, *buffer, *categorias, *centros);
        ADD_FAILURE() << "aceitou centros que não conferem";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Valor total dos centros de custos não confere com o valor da categoria"));
    }
    // The 15.00 comes from the accepted change above; Z is absent from both datasets, so the sum
    // is checked before anything is written.
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"X 15.00", "Y 20.00"}));
    EXPECT_TRUE(centros->isEmpty());
}

} // namespace rateio_teste
