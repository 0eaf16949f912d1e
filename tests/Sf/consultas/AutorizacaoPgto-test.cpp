// The payment authorisation's switch, the operator's limit and the database routine that sets
// and withdraws a payable's mark, on a real company.
#include "Sf/consultas/AutorizacaoPgto.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <optional>

namespace autorizacao_pgto_teste {

// Its helpers write rights, limits and payables straight into the tables through the EmpresaAdm
// connection, so each case controls exactly what the routine will find.
class AutorizacaoPgtoNoBanco : public ModuloConectado {
protected:
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // First field of the first row, or an invalid QVariant when the query brings no row; toInt
    // then gives 0 and toString an empty text.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Changes the logged-in operator's own row, the one the routine judges. The limit goes into
    // the SQL without quotes, so that both "NULL" and "250.5" work as literals.
    static void Operador(const char *autorizador, const char *desautorizador, const char *limite)
    {
        Sql(QStringLiteral("update OPERADOR set Autorizador = '%1', Desautorizador = '%2', LIMPGTO = %3 where NOME = '%4'")
                .arg(QString::fromLatin1(autorizador), QString::fromLatin1(desautorizador), QString::fromLatin1(limite),
                     ModuloDados->ObterNomeOperador()));
    }
    // Creates a payable and returns its number; a null marca writes NULL, a payable never marked.
    // arg(valor) formats with six significant digits, enough for 100.01, but a test value such as
    // 100000.01 would be stored rounded.
    static int Documento(double valor, const char *marca)
    {
        Sql(QStringLiteral("insert into DOCPAG (TIPO, VALOR, VALORLCTO, SITPGTO, SITAUTQUI, DATAVENC) values ('Comum', %1, %1, 'P', %2, '2026-03-10')")
                .arg(valor)
                .arg(marca ? QStringLiteral("'%1'").arg(QString::fromLatin1(marca)) : QStringLiteral("NULL")));
        return Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    }
};

TEST_F(AutorizacaoPgtoNoBanco, ChaveELimiteDoOperador)
{
    // The switch is on for S in either case; NULL counts as off.
    for (const auto &[coluna, ligada] : {std::pair{"'S'", true}, std::pair{"'s'", true}, std::pair{"'N'", false}, std::pair{"NULL", false}}) {
        Sql(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = %1").arg(QString::fromLatin1(coluna)));
        // The parameters are read from a row kept open, so without reopening it the switch would
        // still show the previous case's value.
        ModuloDados->ReabrirParametrosEmpresa();
        EXPECT_EQ(UsarAutorizacaoPgto(), ligada) << coluna;
    }
    // NULL and 0 both read as 0, which means no limit, while -1 must come back negative, because
    // it blocks every payment in the table of cases below.
    for (const auto &[limite, esperado] : {std::pair{"NULL", 0.0}, std::pair{"0", 0.0}, std::pair{"250.5", 250.5}, std::pair{"-1", -1.0}}) {
        Operador("S", "S", limite);
        EXPECT_DOUBLE_EQ(ObterLimitePagamentoOperador(), esperado) << limite;
    }
}

TEST_F(AutorizacaoPgtoNoBanco, DireitosELimitesComoTabela)
{
    struct Caso {
        const char *nome, *autorizador, *desautorizador, *limite;
        double valor;
        const char *antes, *marca;
        const char *erro;  // empty: accepted
    };
    // A limit of 100 accepts exactly 100 and refuses 100.01; 50000 passes with NULL or 0; with -1
    // even a value of 1 is refused.
    const Caso casos[] = {
        {"sem limite", "S", "N", "NULL", 50000, "N", "S", ""},
        {"limite zero", "S", "N", "0", 50000, nullptr, "S", ""},
        {"no limite", "S", "N", "100", 100, "N", "S", ""},
        {"acima do limite", "S", "N", "100", 100.01, "N", "S", "Valor do documento acima do limite de pagamento do operador"},
        {"limite negativo", "S", "N", "-1", 1, "N", "S", "Valor do documento acima do limite de pagamento do operador"},
        {"sem direito de autorizar", "N", "S", "NULL", 10, "N", "S", "Operador sem permissão para autorizar pagamentos"},
        {"sem direito de desautorizar", "S", "N", "NULL", 10, "S", "N", "Operador sem permissão para desautorizar pagamentos"},
        // withdrawing is never held back by the limit
        {"desautorizar acima do limite", "N", "S", "100", 500, "S", "N", ""},
    };
    // The operator's number, which the routine should record in AUTORIZADOR on authorising.
    const int numero = Valor(QStringLiteral("select Numero from OPERADOR where NOME = '%1'").arg(ModuloDados->ObterNomeOperador())).toInt();
    for (const Caso &c : casos) {
        Operador(c.autorizador, c.desautorizador, c.limite);
        const int numint = Documento(c.valor, c.antes);
        // Empty means nothing was thrown, which stays distinct from an exception with an empty
        // message.
        std::optional<QString> erro;
        try {
            AutorizarPgto(numint, QString::fromLatin1(c.marca));
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        const QString esperado = QString::fromUtf8(c.erro);
        if (esperado.isEmpty()) {
            EXPECT_FALSE(erro) << c.nome << ": " << erro.value_or(QString()).toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = %1").arg(numint)).toString(),
                      QString::fromLatin1(c.marca)) << c.nome;
            const QVariant autorizador = Valor(QStringLiteral("select AUTORIZADOR from DOCPAG where NUMINT = %1").arg(numint));
            // Authorising records who did it; withdrawing clears the field back to NULL.
            if (QString::fromLatin1(c.marca) == u"S")
                EXPECT_EQ(autorizador.toInt(), numero) << c.nome;
            else
                EXPECT_TRUE(autorizador.isNull()) << c.nome;
        } else {
            // Fatal, since the next line dereferences erro.
            ASSERT_TRUE(erro) << c.nome;
            // Looks for the message inside the text, as the database driver may wrap its own words
            // around it.
            EXPECT_TRUE(erro->contains(esperado)) << c.nome << ": " << erro->toStdString();
            // A refusal must leave the mark as it was; coalesce turns NULL into '-' so that an
            // unmarked payable can be compared as text too.
            EXPECT_EQ(Valor(QStringLiteral("select coalesce(SITAUTQUI, '-') from DOCPAG where NUMINT = %1").arg(numint)).toString(),
                      QString::fromLatin1(c.antes ? c.antes : "-")) << c.nome;
        }
    }
}

TEST_F(AutorizacaoPgtoNoBanco, DocumentoAusenteEMarcaInvalida)
{
    // Both rights and no limit, so that what is refused below is due to the absent payable or to
    // the mark itself.
    Operador("S", "S", "NULL");
    EXPECT_ANY_THROW(AutorizarPgto(987654, QStringLiteral("S")));
    const int numint = Documento(10, "N");
    EXPECT_ANY_THROW(AutorizarPgto(numint, QStringLiteral("X")));
    EXPECT_EQ(Valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = %1").arg(numint)).toString(), QStringLiteral("N"));
}

} // namespace autorizacao_pgto_teste
