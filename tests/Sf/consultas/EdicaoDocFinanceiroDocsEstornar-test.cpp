// The documents a return may name: the same place and counterpart, after the stock closing.
#include "Sf/consultas/EdicaoDocFinanceiroDocsEstornar.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "../ParametroDaEmpresa.h"

namespace estornar_teste {

// Checks which documents a return may refer to, both as listed for choosing and as a typed number.
// The fixture sets a stock closing date and inserts one document for each rule on place,
// counterpart, type or date, keeping their generated numbers in its fields. The listing test
// compares those numbers with what the panel's datasets show for incoming and outgoing documents.
// The other test passes the numbers to the validation calls, which answer a refusal with an
// exception whose text is compared.
class DocsEstornar : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The inserted documents are dated around this day: one falls exactly on it and the others
        // come after.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DataFechamentoEstoque", "2025-03-01"));
        // The document type belongs to the general database, hence the explicit connection; the
        // other inserts use the company's.
        Executar(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values ('NFC', 'Cupom', 'Conta a pagar/receber', '65')"),
                 {}, &ModuloDados->Geral);
        entrada = Entrada(QStringLiteral("Entrada"), QStringLiteral("001"), 7, QDate(2025, 3, 5));
        remessa = Entrada(QStringLiteral("Simples remessa"), QStringLiteral("001"), 7, QDate(2025, 3, 6));
        // Same type, place and supplier as the first document, so its date alone can keep it out.
        noFechamento = Entrada(QStringLiteral("Entrada"), QStringLiteral("001"), 7, QDate(2025, 3, 1));
        venda = Saida(QStringLiteral("Venda"), QStringLiteral("001"), QString(), 9, QStringLiteral("NF"), QDate(2025, 3, 5));
        // The null QVariant stores no customer at all, which is what a search with customer 0 has
        // to match.
        semCliente = Saida(QStringLiteral("Saída"), QStringLiteral("001"), QString(), QVariant(), QStringLiteral("NF"), QDate(2025, 3, 5));
        cupom = Saida(QStringLiteral("Venda"), QStringLiteral("001"), QString(), 44, QStringLiteral("NFC"), QDate(2025, 3, 5));
        transferencia = Saida(QStringLiteral("Transferência"), QStringLiteral("001"), QStringLiteral("002"), 9, QStringLiteral("NF"),
                              QDate(2025, 3, 5));
        faturamento = Saida(QStringLiteral("Simples faturamento"), QStringLiteral("001"), QString(), 9, QStringLiteral("NF"),
                            QDate(2025, 3, 8));
    }
    // Values are bound by position, so their order must follow the parameters in the SQL text.
    // Without a connection argument the statement runs on the company's database.
    static void Executar(const QString &sql, const QVariantList &valores, db::Connection *c = nullptr)
    {
        db::Params p;
        p.parseFrom(sql);
        for (int i = 0; i < valores.size(); ++i)
            p[i].setValue(valores[i]);
        (c ? *c : ModuloDados->Empresa).execute(sql, p);
    }
    // Has to be called straight after an insert: it takes the highest key as the row just added,
    // so another insert in between would give the wrong number.
    static int Ultimo(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela)));
        d.open();
        return d.field(0).asInteger();
    }
    static int Entrada(const QString &tipo, const QString &local, int fornecedor, const QDate &data)
    {
        Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATENT, VALORLCTO) "
                                "values (:T, :L, :F, 'NF', 10, :E, :D, 50)"),
                 {tipo, local, fornecedor, QDateTime(data, QTime(0, 0)), QDateTime(data, QTime(0, 0))});
        return Ultimo("DOCPAG");
    }
    // An empty destination is stored as null. "Simples faturamento" gets no exit date, so the
    // listing must accept it without one.
    static int Saida(const QString &tipo, const QString &local, const QString &destino, const QVariant &cliente,
                     const QString &coddoc, const QDate &data)
    {
        Executar(QStringLiteral("insert into DOCREC (Tipo, LOCAL, DESTINO, CLIENTE, CODDOC, NUMDOC, DATAEMI, DATSAI, VALORLCTO) "
                                "values (:T, :L, :D, :C, :CD, 20, :E, :S, 80)"),
                 {tipo, local, destino.isEmpty() ? QVariant() : QVariant(destino), cliente, coddoc, QDateTime(data, QTime(0, 0)),
                  tipo == u"Simples faturamento" ? QVariant() : QVariant(QDateTime(data, QTime(0, 0)))});
        return Ultimo("DOCREC");
    }
    // Sorted by number, which leaves the panel's own display order untested.
    static QList<int> Listados(db::Dataset &d)
    {
        QList<int> r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Número interno")).asInteger();
        std::sort(r.begin(), r.end());
        return r;
    }

    int entrada = 0, remessa = 0, noFechamento = 0, venda = 0, semCliente = 0, cupom = 0, transferencia = 0, faturamento = 0;
};

TEST_F(DocsEstornar, ListagensPorLocalContraparteETipo)
{
    TEdicaoDocFinanceiroDocsEstornar p(nullptr);
    p.MostrarDocumentosEntrada(0, QStringLiteral("001"), 7, false);
    // the document of the closing date itself is not offered
    EXPECT_EQ(Listados(p.qryDocEntrada()), QList<int>{entrada});
    // The last argument switches the list from entries to "Simples remessa", and the first
    // preselects a document, read back through DocumentoEscolhido.
    p.MostrarDocumentosEntrada(remessa, QStringLiteral("001"), 7, true);
    EXPECT_EQ(Listados(p.qryDocEntrada()), QList<int>{remessa});
    EXPECT_EQ(p.DocumentoEscolhido(), remessa);
    p.MostrarDocumentosEntrada(0, QStringLiteral("001"), 8, false);
    EXPECT_TRUE(p.qryDocEntrada().isEmpty());

    struct Caso {
        const char *nome;
        QString local;
        QVariant cliente;
        QList<int> esperados;
    };
    // The consumer note belongs to customer 44 and is still offered at place 001 to 9, to 5 and to
    // no customer. It is absent at 002, so the place applies to it as well.
    const Caso casos[] = {
        {"cliente 9 no local de origem", QStringLiteral("001"), 9, {venda, cupom, faturamento}},
        // a transfer is offered to the place that received it
        {"cliente 9 no destino", QStringLiteral("002"), 9, {transferencia}},
        // no customer: only the documents without one, and the consumer notes
        {"sem cliente", QStringLiteral("001"), 0, {semCliente, cupom}},
        {"outro cliente", QStringLiteral("001"), 5, {cupom}},
    };
    for (const Caso &c : casos) {
        p.MostrarDocumentosSaida(0, c.local, c.cliente);
        // The cases are constant and listed in reading order, so a copy is sorted to match what
        // Listados returns.
        QList<int> esperados = c.esperados;
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(Listados(p.qryDocSaida()), esperados) << c.nome;
    }
}

TEST_F(DocsEstornar, NumeroDigitadoConferido)
{
    TEdicaoDocFinanceiroDocsEstornar p(nullptr);
    EXPECT_NO_THROW(p.ValidarDocumentoEntrada(entrada, QStringLiteral("001"), 7));
    // Turns a refusal into its text and an acceptance into an empty string. Other exception types
    // pass through and fail the test.
    const auto mensagem = [](auto &&f) {
        try {
            f();
        } catch (const EErro &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The typed number follows the same date rule as the list: a document of the closing day is
    // refused.
    EXPECT_EQ(mensagem([&] { p.ValidarDocumentoEntrada(noFechamento, QStringLiteral("001"), 7); }),
              QStringLiteral("Documento a estornar não é válido para este local e fornecedor"));
    EXPECT_EQ(mensagem([&] { p.ValidarDocumentoEntrada(entrada, QStringLiteral("002"), 7); }),
              QStringLiteral("Documento a estornar não é válido para este local e fornecedor"));
    // False is not a refusal, since refusals throw. Both calls accept the document, and the result
    // sets the "Simples faturamento" one apart from the sale.
    EXPECT_FALSE(p.ValidarDocumentoSaida(venda, QStringLiteral("001"), 9));
    EXPECT_TRUE(p.ValidarDocumentoSaida(faturamento, QStringLiteral("001"), 9));
    EXPECT_EQ(mensagem([&] { p.ValidarDocumentoSaida(venda, QStringLiteral("001"), 5); }),
              QStringLiteral("Documento a estornar não é válido para este local e cliente"));
    // Customer 0 means none was given, so the sale to customer 9 is refused with a text that
    // doesn't mention a customer.
    EXPECT_EQ(mensagem([&] { p.ValidarDocumentoSaida(venda, QStringLiteral("001"), 0); }),
              QStringLiteral("Documento a estornar não é válido para este local"));
}

} // namespace estornar_teste
