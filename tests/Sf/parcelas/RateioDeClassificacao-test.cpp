// A category's value spread over cost centres by the company's tables and by works, and one
// category line with its cost-centre lines written into a document's datasets.
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace rateio_teste {

std::unique_ptr<db::Dataset> Linhas(bool comCategoria, bool comObra = false)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("linhas"));
    d->setLocal(true);
    if (comCategoria)
        d->addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    d->addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    d->addField(QStringLiteral("VALOR"), db::FieldType::Float);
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
    for (d.first(); !d.eof(); d.next()) {
        QStringList campos;
        for (int i = 0; i < d.fieldCount(); ++i)
            campos << (d.field(i).fieldName() == u"VALOR" ? QString::number(d.field(i).asFloat(), 'f', 2) : d.field(i).asString());
        r << campos.join(u' ');
    }
    return r;
}

class Rateio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const auto &[conta, centro, perc] : std::initializer_list<std::tuple<const char *, const char *, double>>{
                 {"40/60", "A", 40}, {"40/60", "B", 60}, {"TERCOS", "A", 33.33}, {"TERCOS", "B", 33.33},
                 {"TERCOS", "C", 33.33}, {"METADE", "A", 50}, {"METADE", "B", 50}, {"DEMAIS", "A", 70},
                 {"DEMAIS", "B", 50}, {"NOVENTA", "A", 60}, {"NOVENTA", "B", 30}})
            Executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values (:E, :C, :P)"),
                     {QString::fromUtf8(conta), QString::fromUtf8(centro), perc});
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Rateio) values ('TABELADA', 'Tabelada', 'T1')"));
        Executar(QStringLiteral("insert into Rateio ([Código], [Descrição]) values ('T1', 'Tabela 1')"));
        for (const auto &[centro, perc] : std::initializer_list<std::pair<const char *, double>>{{"X", 25}, {"Y", 75}})
            Executar(QStringLiteral("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values ('T1', :C, :P)"),
                     {QString::fromUtf8(centro), perc});
    }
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
    const Caso casos[] = {
        {"40/60", "", 100.0, {"40/60 A 40.00", "40/60 B 60.00"}},
        // the cent the percentages leave joins the last line, which has the last cost centre
        {"TERCOS", "", 100.0, {"TERCOS A 33.33", "TERCOS B 33.33", "TERCOS C 33.34"}},
        // each share is rounded money, so the lines add up to the value to the cent
        {"TERCOS", "", 10.0, {"TERCOS A 3.33", "TERCOS B 3.33", "TERCOS C 3.34"}},
        // a table of 90 % leaves the last 10 % on its last cost centre
        {"NOVENTA", "", 100.0, {"NOVENTA A 60.00", "NOVENTA B 40.00"}},
        // a share beyond what is left is skipped; the rest goes to the last cost centre read
        {"DEMAIS", "", 100.0, {"DEMAIS A 70.00", "DEMAIS B 30.00"}},
        // the register's table, and a table named for this line
        {"TABELADA", "", 80.0, {"TABELADA X 20.00", "TABELADA Y 60.00"}},
        {"40/60", "T1", 40.0, {"40/60 X 10.00", "40/60 Y 30.00"}},
    };
    for (const Caso &c : casos) {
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
    ASSERT_EQ(obras.size(), 3u);
    auto alvo = Linhas(true, true);
    sf::RatearCentrosDeCusto(QStringLiteral("METADE"), 100.0, *alvo, QString(), nullptr, &obras);
    EXPECT_EQ(Conteudo(*alvo),
              (QStringList{"METADE A 15.00 1", "METADE A 35.00 2", "METADE B 15.00 1", "METADE B 35.00 2"}));
}

// Three works share a cost centre's value in rounded cents, the last taking the remainder.
TEST_F(Rateio, ObrasEmCentavos)
{
    sf::ListaRateio obras;
    for (int obra : {1, 2, 3})
        sf::AdicionarNaListaRateio(obras, QStringLiteral("METADE"), obra, 10.0);
    auto alvo = Linhas(true, true);
    sf::RatearCentrosDeCusto(QStringLiteral("METADE"), 100.0, *alvo, QString(), nullptr, &obras);
    EXPECT_EQ(Conteudo(*alvo), (QStringList{"METADE A 16.67 1", "METADE A 16.67 2", "METADE A 16.66 3", "METADE B 16.67 1",
                                            "METADE B 16.67 2", "METADE B 16.66 3"}));
}

TEST_F(Rateio, ClassificacaoGravadaNosConjuntosDoDocumento)
{
    auto categorias = Categorias();
    auto centros = Linhas(true);
    auto buffer = Linhas(false);
    Linha(*buffer, {"A", 40.0});
    Linha(*buffer, {"B", 60.0});
    sf::GravarClassificacao({QStringLiteral("40/60"), 100.0}, *buffer, *categorias, *centros);
    EXPECT_EQ(Conteudo(*categorias), QStringList{"40/60 100.00"});
    EXPECT_EQ(Conteudo(*centros), (QStringList{"40/60 A 40.00", "40/60 B 60.00"}));

    // a second category, then the first changed to another category with one line fewer
    buffer = Linhas(false);
    Linha(*buffer, {"C", 50.0});
    sf::GravarClassificacao({QStringLiteral("OUTRA"), 50.0}, *buffer, *categorias, *centros);
    categorias->first();
    buffer = Linhas(false);
    Linha(*buffer, {"D", 100.0});
    sf::LinhaDeClassificacao mudada{QStringLiteral("NOVA"), 100.0, false};
    sf::GravarClassificacao(mudada, *buffer, *categorias, *centros);
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"NOVA 100.00", "OUTRA 50.00"}));
    EXPECT_EQ(Conteudo(*centros), (QStringList{"NOVA D 100.00", "OUTRA C 50.00"}));

    // the last category deleted takes every cost-centre line
    categorias->first();
    sf::ExcluirClassificacao(*categorias, *centros);
    EXPECT_EQ(Conteudo(*centros), QStringList{"OUTRA C 50.00"});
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
        try {
            sf::GravarClassificacao(c.linha, *vazio, *categorias, *centros);
            ADD_FAILURE() << c.nome;
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
    // changing a line keeping its own category is no repetition
    categorias->first();
    EXPECT_NO_THROW(sf::GravarClassificacao({QStringLiteral("X"), 15.0, false}, *vazio, *categorias, *centros));
    auto buffer = Linhas(false);
    Linha(*buffer, {"A", 30.0});
    Linha(*buffer, {"B", 30.0});
    try {
        sf::GravarClassificacao({QStringLiteral("Z"), 70.0, true}, *buffer, *categorias, *centros);
        ADD_FAILURE() << "aceitou centros que não conferem";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Valor total dos centros de custos não confere com o valor da categoria"));
    }
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"X 15.00", "Y 20.00"}));
    EXPECT_TRUE(centros->isEmpty());
}


// The "Classificação" dialog over a document's lines: the first category takes the document's
// value and its table's cost centres as soon as it is named, the second starts empty, a change
// brings the line's cost centres into the buffer and moves them to the new category, "&Ratear"
// spreads again by the table typed, and a new cost-centre line starts with what is missing.
TEST_F(Rateio, DialogoDeClassificacao)
{
    // the buffer's cost centre and value, the columns the receivable side has
    const auto Centros = [](db::Dataset &d) {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("CONTACC")).asString() + u' ' +
                     QString::number(d.fieldByName(QStringLiteral("VALOR")).asFloat(), 'f', 2);
        return r;
    };
    auto categorias = Categorias();
    auto centros = Linhas(true);
    TEdicaoDocFinanceiroCls dialogo(nullptr, true, false);
    EXPECT_EQ(dialogo.windowTitle(), QString::fromUtf8("Classificação"));
    EXPECT_EQ(dialogo.btnOk->text(), QStringLiteral("OK"));

    dialogo.NovaClassificacao(*categorias, *centros, 100.0);
    EXPECT_DOUBLE_EQ(dialogo.qryEV.fieldByName(QStringLiteral("VALOR")).asFloat(), 100.0);
    EXPECT_TRUE(dialogo.qryCC.isEmpty());
    dialogo.qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("40/60"));
    EXPECT_EQ(Centros(dialogo.qryCC), (QStringList{"A 40.00", "B 60.00"}));
    EXPECT_DOUBLE_EQ(dialogo.SomaCentrosDeCusto(), 100.0);
    dialogo.btnOkClick();
    EXPECT_EQ(dialogo.result(), int(QDialog::Accepted));
    EXPECT_EQ(Conteudo(*categorias), QStringList{"40/60 100.00"});
    EXPECT_EQ(Conteudo(*centros), (QStringList{"40/60 A 40.00", "40/60 B 60.00"}));

    dialogo.NovaClassificacao(*categorias, *centros, 100.0);
    EXPECT_DOUBLE_EQ(dialogo.qryEV.fieldByName(QStringLiteral("VALOR")).asFloat(), 0.0) << "later categories start without value";
    dialogo.qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("SEMTABELA"));
    dialogo.qryEV.fieldByName(QStringLiteral("VALOR")).setValue(50.0);
    EXPECT_TRUE(dialogo.qryCC.isEmpty());
    dialogo.qryCC.append();
    EXPECT_DOUBLE_EQ(dialogo.qryCC.fieldByName(QStringLiteral("VALOR")).asFloat(), 50.0);
    dialogo.qryCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("A"));
    dialogo.qryCC.fieldByName(QStringLiteral("VALOR")).setValue(20.0);
    dialogo.qryCC.post();
    dialogo.qryCC.append();
    EXPECT_DOUBLE_EQ(dialogo.qryCC.fieldByName(QStringLiteral("VALOR")).asFloat(), 30.0) << "what the category still lacks";
    dialogo.qryCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("B"));
    dialogo.qryCC.post();
    // "&Ratear" replaces the lines by the table typed for this line
    dialogo.edtRateioVinc->setText(QStringLiteral("t1"));
    EXPECT_EQ(dialogo.edtRateioVinc->text(), QStringLiteral("T1"));
    dialogo.btnRatear->click();
    EXPECT_EQ(Centros(dialogo.qryCC), (QStringList{"X 12.50", "Y 37.50"}));
    dialogo.btnOkClick();
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"40/60 100.00", "SEMTABELA 50.00"}));

    // the first line changed to another category keeps its cost centres
    categorias->first();
    dialogo.AlterarClassificacao(*categorias, *centros, 150.0);
    EXPECT_EQ(Centros(dialogo.qryCC), (QStringList{"A 40.00", "B 60.00"}));
    EXPECT_DOUBLE_EQ(dialogo.qryEV.fieldByName(QStringLiteral("VALOR")).asFloat(), 100.0);
    dialogo.qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("NOVA"));
    EXPECT_EQ(Centros(dialogo.qryCC), (QStringList{"A 40.00", "B 60.00"})) << "a buffer with lines is not spread again";
    dialogo.btnOkClick();
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"NOVA 100.00", "SEMTABELA 50.00"}));
    EXPECT_EQ(Conteudo(*centros), (QStringList{"NOVA A 40.00", "NOVA B 60.00", "SEMTABELA X 12.50", "SEMTABELA Y 37.50"}));

    // "&Ratear" needs the category and a value; the dialog's refusals change no line
    dialogo.NovaClassificacao(*categorias, *centros, 0.0);
    for (const auto &[conta, valor, mensagem] : {std::tuple{"", 10.0, "Categoria não foi definida"}, {"METADE", 0.0, "Valor não foi definido"}}) {
        dialogo.qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QString::fromUtf8(conta));
        dialogo.qryEV.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        try {
            dialogo.btnRatearClick();
            ADD_FAILURE() << mensagem;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(mensagem));
        }
    }
    dialogo.qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("nova"));
    dialogo.qryEV.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
    EXPECT_THROW(dialogo.btnOkClick(), EErro);
    EXPECT_EQ(Conteudo(*categorias), (QStringList{"NOVA 100.00", "SEMTABELA 50.00"}));

    categorias->first();
    dialogo.Excluir(*categorias, *centros);
    EXPECT_EQ(Conteudo(*centros), (QStringList{"SEMTABELA X 12.50", "SEMTABELA Y 37.50"}));
}

} // namespace rateio_teste
