// The payment authorisation's list and its application on a real company: one row per document
// or invoice, the operator's limit, and every change written in one transaction or none.
#include "Sf/consultas/MontarAutorizacaoPgto.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

namespace montar_autorizacao_pgto_teste {

// Fixture for a company where payment authorisation is in use: the switch is on, the current
// operator may authorise and withdraw, with no limit of his own, and one supplier exists. Tests
// add documents with Documento, read them as rows with PesquisarAutorizacaoPgto and hand those
// same rows back to be applied.
class AutorizacaoPgtoJanela : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        Sql(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = 'S'"));
        Sql(QStringLiteral("update OPERADOR set Autorizador = 'S', Desautorizador = 'S', LIMPGTO = NULL where NOME = '%1'")
                .arg(ModuloDados->ObterNomeOperador()));
        Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Fornecedor Um')"));
        // Must come after the updates, so that the module's company parameters are read again with
        // the switch on.
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // First column of the first row, or an invalid QVariant when nothing is found; toInt() turns
    // that into 0.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // A null marca is stored as SQL NULL, which is a different case from 'N' in the search. The
    // invoice goes in without quotes, so "NULL" and "77" both read as SQL literals. Issue and due
    // dates are fixed inside the period that Filtro covers.
    static int Documento(double valor, const char *marca, const char *situacao = "P", const char *fatura = "NULL", int numdoc = 0)
    {
        Sql(QStringLiteral("insert into DOCPAG (TIPO, CODDOC, NUMDOC, FORNECEDOR, VALOR, VALORLCTO, SITPGTO, SITAUTQUI, FATURA, DATAEMI, DATAVENC) "
                           "values ('Comum', 'NF', %1, 500, %2, %2, '%3', %4, %5, '2026-03-01', '2026-03-10')")
                .arg(numdoc)
                .arg(valor)
                .arg(QString::fromLatin1(situacao))
                .arg(marca ? QStringLiteral("'%1'").arg(QString::fromLatin1(marca)) : QStringLiteral("NULL"))
                .arg(QString::fromLatin1(fatura)));
        return Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    }
    // A limit of 0 restricts nothing: under the default, even the payable of 500 is listed.
    static sf::TFiltroAutorizacaoPgto Filtro(QChar autorizados, double limite = 0)
    {
        sf::TFiltroAutorizacaoPgto f;
        f.De = QDate(2026, 3, 1);
        f.Ate = QDate(2026, 3, 31);
        f.Autorizados = autorizados;
        f.Limite = limite;
        return f;
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // content.
    static QList<int> Numeros(const std::vector<sf::TLinhaAutorizacaoPgto> &linhas)
    {
        QList<int> r;
        for (const auto &l : linhas)
            r << l.Numint;
        return r;
    }
    // Counts the log rows about DOCPAG; an application that was undone must leave this number
    // where it was.
    static int Registros() { return Valor(QStringLiteral("select count(*) from RegMov where Tabela = 'DOCPAG'")).toInt(); }
};

TEST_F(AutorizacaoPgtoJanela, UmaLinhaPorDocumentoOuFatura)
{
    const int semMarca = Documento(10, nullptr, "P", "NULL", 1);
    const int autorizado = Documento(20, "S", "P", "NULL", 2);
    const int comParcelas = Documento(30, "N", "Q", "NULL", 3);  // the document settled, two instalments pending
    Sql(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-03-12', 15, 'P'), (%1, '2026-03-20', 15, 'P')")
            .arg(comParcelas));
    // the invoice's own payable and two documents it gathers, one authorised
    const int fatura = Documento(70, "S", "P", "77", 4);
    Documento(40, "S", "T", "77", 5);
    Documento(30, "N", "T", "77", 6);
    Documento(500, "N", "P", "NULL", 7);
    Documento(9, "N", "P", "NULL", 8);
    // Only the due date moves to April while the issue date stays on 1 March, so the period is
    // matched against the due date.
    Sql(QStringLiteral("update DOCPAG set DATAVENC = '2026-04-10' where NUMDOC = 8"));

    const auto todos = sf::PesquisarAutorizacaoPgto(Filtro(u'T'));
    // The keys run in sequence: fatura + 1 and + 2 are the gathered documents, + 3 is the payable
    // of 500 and + 4 the one due in April. Of these only + 3 is listed.
    ASSERT_EQ(Numeros(todos), (QList<int>{semMarca, autorizado, comParcelas, fatura, fatura + 3}));
    // the settled document shows through its first instalment; the invoice's mark is the
    // smallest of what it gathers
    EXPECT_NE(todos[2].IdParcela, 0);
    // The marks are 'S', 'S' and 'N', and 'N' sorts first: one gathered document without
    // authorisation is enough for the whole invoice to count as not authorised.
    EXPECT_EQ(todos[3].Colunas.value(QStringLiteral("Autorizado")).toString(), QStringLiteral("N"));
    EXPECT_EQ(todos[0].Colunas.value(QStringLiteral("Documento")).toString(), QStringLiteral("NF          1          "));
    EXPECT_EQ(todos[0].Colunas.value(QStringLiteral("Fornecedor")).toString(), QStringLiteral("Fornecedor Um"));
    // an empty mark shows only among all
    EXPECT_EQ(Numeros(sf::PesquisarAutorizacaoPgto(Filtro(u'S'))), (QList<int>{autorizado}));
    EXPECT_EQ(Numeros(sf::PesquisarAutorizacaoPgto(Filtro(u'N'))), (QList<int>{comParcelas, fatura, fatura + 3}));
    // a positive limit keeps what it covers; a negative one keeps nothing
    EXPECT_EQ(Numeros(sf::PesquisarAutorizacaoPgto(Filtro(u'T', 30))), (QList<int>{semMarca, autorizado, comParcelas}));
    EXPECT_TRUE(sf::PesquisarAutorizacaoPgto(Filtro(u'T', -1)).empty());
}

TEST_F(AutorizacaoPgtoJanela, AplicacaoInteiraOuNada)
{
    const int a = Documento(10, "N", "P", "NULL", 1), b = Documento(20, "N", "P", "NULL", 2), c = Documento(30, "S", "P", "NULL", 3);
    // The invoice 88 is made of its own payable, not authorised, and one gathered document that
    // is.
    Documento(70, "N", "P", "88", 4);
    Documento(40, "S", "T", "88", 5);
    auto linhas = sf::PesquisarAutorizacaoPgto(Filtro(u'T'));
    // The tests below use indexes 0 to 3: a, b, c and the invoice, in that order. The assertion
    // stops the test before a shorter list could be read past its end.
    ASSERT_EQ(linhas.size(), 4u);
    // Gives the text of the exception, or an empty string when the marks were applied.
    const auto erro = [](const std::vector<sf::TMarcaDePgto> &marcas) {
        try {
            sf::AplicarAutorizacoesPgto(marcas);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const auto marcas = [](const sf::TLinhaAutorizacaoPgto &x) { return x.Colunas.value(QStringLiteral("Autorizado")).toString(); };

    // the invoice's row is refused at the third change: the first two are undone with it
    EXPECT_EQ(erro({{linhas[0], QStringLiteral("S")}, {linhas[1], QStringLiteral("S")}, {linhas[3], QStringLiteral("S")}}),
              QStringLiteral("Documento faturado não pode ser autorizado nem desautorizado"));
    // Neither a nor b keeps the 'S' that came before the refusal, and the log is as empty as
    // before.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITAUTQUI = 'S' and NUMINT in (%1, %2)").arg(a).arg(b)).toInt(), 0);
    EXPECT_EQ(Registros(), 0);

    // a document changed by someone else since the search
    Sql(QStringLiteral("update DOCPAG set VALORLCTO = 21 where NUMINT = %1").arg(b));
    EXPECT_EQ(erro({{linhas[0], QStringLiteral("S")}, {linhas[1], QStringLiteral("S")}}),
              QStringLiteral("Campo Valor total foi alterado por outro usuário de '20.00' para '21.00'. Refaça a pesquisa e tente "
                             "autorizar(ou desautorizar) este pagamento novamente"));
    // The mark of a came first in the list and was good, yet it is back to 'N': a refusal further
    // on takes it along.
    EXPECT_EQ(Valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = %1").arg(a)).toString(), QStringLiteral("N"));
    EXPECT_EQ(Registros(), 0);

    // read again: an authorisation and a withdrawal, each logged
    linhas = sf::PesquisarAutorizacaoPgto(Filtro(u'T'));
    // Makes sure that index 2 is still the authorised document, so that asking for 'N' is a real
    // withdrawal.
    ASSERT_EQ(marcas(linhas[2]), QStringLiteral("S"));
    EXPECT_EQ(erro({{linhas[0], QStringLiteral("S")}, {linhas[2], QStringLiteral("N")}}), QString());
    EXPECT_EQ(Valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = %1").arg(a)).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = %1").arg(c)).toString(), QStringLiteral("N"));
    // Parcela is empty because the row stands for the whole document and not for one instalment.
    // The text in Complemento is the same for both kinds of change; Tipo tells them apart.
    EXPECT_EQ(Valor(QStringLiteral("select Tipo + '|' + Complemento from RegMov where Complemento = 'Número=%1,Parcela='").arg(a)).toString(),
              QStringLiteral("Autorização de pgto|Número=%1,Parcela=").arg(a));
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from RegMov where Complemento = 'Número=%1,Parcela='").arg(c)).toString(),
              QStringLiteral("Desautorização de pgto"));
    // One log row for each change applied, and none left over from the two refused attempts.
    EXPECT_EQ(Registros(), 2);
}

TEST_F(AutorizacaoPgtoJanela, ChaveDesligadaNaoAbre)
{
    Sql(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = 'N'"));
    // SetUp loaded the parameters with the switch on, so the change has to be read again before
    // the window is built.
    ModuloDados->ReabrirParametrosEmpresa();
    try {
        // The refusal comes from the constructor, so no window exists afterwards and there is
        // nothing to close.
        TMontarAutorizacaoPgto janela;
        ADD_FAILURE() << "opened with the switch off";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("O Tessela não está configurado para usar autorização para pagamento")));
    }
}

} // namespace montar_autorizacao_pgto_teste
