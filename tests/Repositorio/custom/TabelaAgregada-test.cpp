// What the table and field editors derive from what is typed: names, keys, the index lines and
// their statements, sizes, masks and the dictionary's minimum; and a unique index that cannot
// be made leaving the table's indexes as they were.
#include "Repositorio/custom/TabelaAgregada.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/ObjetosSQL.h"

namespace {

using testes_custom::Comando;
using testes_custom::Executar;
using testes_custom::MensagemDe;

TEST(TabelaAgregada, NomesDerivados)
{
    const struct {
        const char *texto, *nome;
    } tabelas[] = {{"minha tabela", "MinhaTabela"}, {"Pneu", "Pneu"}, {"ordem de  serviço", "OrdemDeServico"}};
    for (const auto &c : tabelas) {
        EXPECT_EQ(NomeDeTabelaAgregada(QString::fromUtf8(c.texto)), QString::fromUtf8(c.nome)) << c.texto;
        EXPECT_EQ(ChaveDaTabelaAgregada(QString::fromUtf8(c.nome)), QStringLiteral("id") + QString::fromUtf8(c.nome));
    }
    EXPECT_EQ(ChaveDeItemDaTabela(QStringLiteral("Veiculo"), QStringLiteral("Pneu")), QStringLiteral("idVeiculoEmPneu"));
    EXPECT_EQ(NomeDeCampoAgregado(QStringLiteral("Valor do frete")), QStringLiteral("ValorDoFrete"));
    // Names are cut to the 30 characters of their columns.
    EXPECT_EQ(NomeDeTabelaAgregada(QString(40, u'a')).size(), 30);
    EXPECT_EQ(ChaveDeItemDaTabela(QString(20, u'm'), QString(20, u't')).size(), 30);
}

TEST(TabelaAgregada, IndicesEmOrdemComOUnico)
{
    const QString definicoes = DefinicoesDosIndices(QStringLiteral("idT"), QString(),
                                                    QStringLiteral("Codigo\r\n\r\n  Numero,Serie (único)\r\n"));
    EXPECT_EQ(definicoes, QStringLiteral("idT\nCodigo\nNumero,Serie (único)"));
    EXPECT_EQ(ComandosDosIndicesDaTabela(QStringLiteral("T"), definicoes),
              (QStringList{QStringLiteral("CREATE INDEX [TIdx1] ON [T]([idT])"),
                           QStringLiteral("CREATE INDEX [TIdx2] ON [T]([Codigo])"),
                           QStringLiteral("CREATE UNIQUE INDEX [TIdx3] ON [T]([Numero], [Serie])")}));
    // An item table's master key is its second index.
    EXPECT_EQ(ComandosDosIndicesDaTabela(QStringLiteral("Pneu"),
                                         DefinicoesDosIndices(QStringLiteral("idPneu"), QStringLiteral("idVeiculoEmPneu"),
                                                              QStringLiteral("Posicao (unico)"))),
              (QStringList{QStringLiteral("CREATE INDEX [PneuIdx1] ON [Pneu]([idPneu])"),
                           QStringLiteral("CREATE INDEX [PneuIdx2] ON [Pneu]([idVeiculoEmPneu])"),
                           QStringLiteral("CREATE UNIQUE INDEX [PneuIdx3] ON [Pneu]([Posicao])")}));
}

TEST(TabelaAgregada, TiposTamanhosEMascaras)
{
    const struct {
        char tipo;
        int tamanho, decimais, novoTamanho, novosDecimais;
        const char *mascara;
    } casos[] = {
        {'C', 0, 0, 30, 0, ""},       {'C', 12, 2, 12, 0, ""},  {'N', 30, 0, 12, 2, "#,#0.00"},
        {'N', 0, 0, 12, 2, "#,#0.00"}, {'N', 15, 4, 15, 4, "#,#0.0000"}, {'I', 12, 2, 0, 0, ""},
        {'D', 8, 0, 0, 0, ""},        {'T', 30, 0, 0, 0, ""},   {'B', 1, 1, 0, 0, ""},
    };
    for (const auto &c : casos) {
        const TTamanhoDoCampo t = TamanhoAoEscolherTipo(QChar::fromLatin1(c.tipo), c.tamanho, c.decimais);
        EXPECT_EQ(t.Tamanho, c.novoTamanho) << c.tipo << c.tamanho;
        EXPECT_EQ(t.Decimais, c.novosDecimais) << c.tipo << c.tamanho;
        EXPECT_EQ(MascaraDoCampo(QChar::fromLatin1(c.tipo), t.Decimais), QString::fromLatin1(c.mascara)) << c.tipo;
    }
    EXPECT_EQ(MascaraDoCampo(u'N', 0), QStringLiteral("#,#0"));
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'C', 40, 0, 30, 0), QStringLiteral("Tamanho mínimo deste campo é 40"));
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'N', 15, 2, 15, 1), QStringLiteral("Número de casas decimais mínimo deste campo é 2"));
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'C', 40, 0, 60, 0), QString()) << "widening is fine";
    EXPECT_EQ(RecusaDoTamanhoDoDicionario(u'D', 8, 0, 0, 0), QString());
}

class IndicesDaTabelaAgregada : public ModuloConectado {
protected:
    static QStringList Indices()
    {
        auto q = Comando(QStringLiteral("SELECT i.name FROM sys.indexes i inner join sys.objects t on i.object_id=t.object_id "
                                        "where t.name = 'T' and i.name is not null order by i.name"));
        q->open();
        QStringList nomes;
        for (q->first(); !q->eof(); q->next())
            nomes << q->field(0).asString();
        return nomes;
    }
};

TEST_F(IndicesDaTabelaAgregada, UmUnicoQueFalhaDeixaOsIndicesQueHavia)
{
    Executar(QStringLiteral("create table T (idT integer identity primary key, Codigo int null, Numero int null, Serie nvarchar(3) null)"));
    Executar(QStringLiteral("insert into T (Codigo, Numero, Serie) values (1, 10, 'A')"));
    Executar(QStringLiteral("insert into T (Codigo, Numero, Serie) values (2, 10, 'A')"));
    db::Connection &empresa = ModuloDados->Empresa;
    RecriarIndicesDaTabela(QStringLiteral("T"), DefinicoesDosIndices(QStringLiteral("idT"), {}, QStringLiteral("Codigo")), empresa);
    ASSERT_EQ(Indices(), (QStringList{"TIdx1", "TIdx2"}));

    const QString comUnico = DefinicoesDosIndices(QStringLiteral("idT"), {}, QStringLiteral("Codigo\nNumero,Serie (único)"));
    EXPECT_FALSE(MensagemDe([&] { RecriarIndicesDaTabela(QStringLiteral("T"), comUnico, empresa); }).isEmpty());
    EXPECT_EQ(Indices(), (QStringList{"TIdx1", "TIdx2"}));
    EXPECT_FALSE(empresa.inTransaction());

    Executar(QStringLiteral("update T set Serie='B' where Codigo=2"));
    RecriarIndicesDaTabela(QStringLiteral("T"), comUnico, empresa);
    EXPECT_EQ(Indices(), (QStringList{"TIdx1", "TIdx2", "TIdx3"}));
    EXPECT_FALSE(MensagemDe([] { Executar(QStringLiteral("insert into T (Codigo, Numero, Serie) values (3, 10, 'B')")); }).isEmpty())
        << "TIdx3 is unique";
}

TEST_F(IndicesDaTabelaAgregada, OCampoSoFicaComSuaColuna)
{
    Executar(QStringLiteral("create table T (idT integer identity primary key)"));
    Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE) values (1, 'T', 'idT')"));
    TCampoAgregado frete;
    frete.Tabela = QStringLiteral("T");
    frete.Nome = NomeDeCampoAgregado(QStringLiteral("Valor do frete"));
    frete.Titulo = QStringLiteral("Valor do frete");
    frete.Tipo = u'N';
    const TTamanhoDoCampo t = TamanhoAoEscolherTipo(frete.Tipo, 0, 0);
    frete.Tamanho = t.Tamanho;
    frete.Decimais = t.Decimais;
    frete.Mascara = MascaraDoCampo(frete.Tipo, frete.Decimais);
    EXPECT_EQ(GravarCampoAgregado(frete), QString());
    EXPECT_EQ(testes_custom::Contar(QStringLiteral("CampoAgr where Tabela='T' and Nome='ValorDoFrete' and Tamanho=12 and Decimais=2")), 1);
    Executar(QStringLiteral("insert into T (ValorDoFrete) values (12.5)"));

    // A column the database refuses leaves no row: a table that is not there.
    TCampoAgregado perdido = frete;
    perdido.Tabela = QStringLiteral("SemTabela");
    EXPECT_FALSE(MensagemDe([&] { GravarCampoAgregado(perdido); }).isEmpty());
    EXPECT_EQ(testes_custom::Contar(QStringLiteral("CampoAgr where Tabela='SemTabela'")), 0);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());

    // A dictionary column is not narrowed.
    const TInfoCampoDicionario *dic = nullptr;
    QString tabela, campo;
    for (const TInfoTabelaDicionario &i : TabelasDoDicionario()) {
        for (const TInfoCampoDicionario *c : CamposDaTabela(&i))
            if (c->Tipo == 'C' && c->Tamanho > 5) {
                dic = c;
                tabela = i.Nome;
                break;
            }
        if (dic)
            break;
    }
    ASSERT_NE(dic, nullptr);
    TCampoAgregado estreito;
    estreito.Tabela = tabela;
    estreito.Nome = dic->Nome;
    estreito.Tipo = u'C';
    estreito.Tamanho = dic->Tamanho - 1;
    EXPECT_EQ(MensagemDe([&] { GravarCampoAgregado(estreito); }),
              QStringLiteral("Tamanho mínimo deste campo é ") + QString::number(dic->Tamanho));
}

}
