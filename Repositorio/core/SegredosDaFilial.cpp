/*
 * Reads and prepares the secret columns of the FILIAL table, which may hold encrypted secrets or
 * values in older forms. Reading goes from the query to AbrirSegredoDaFilial, which decrypts,
 * decodes the old e-mail cipher or refuses. Before saving, SegredoDaFilialParaGravar turns the
 * older forms into encrypted ones. Column names are compared without regard to case.
 */
#include "Repositorio/core/SegredosDaFilial.h"

#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace {

const QString kSenhaDoEMail = QStringLiteral("SenhaLogonEmail");

bool EhSenhaDoEMail(const QString &coluna)
{
    return coluna.compare(kSenhaDoEMail, Qt::CaseInsensitive) == 0;
}

// The e-mail password of the former program: its cipher over the list of character codes.
QString LerCifraAntiga(const QString &guardado)
{
    try {
        // Whatever the decoding raises becomes one message that tells the user to enter the
        // password again.
        return DescriptografarTexto(guardado, true);
    } catch (const std::exception &) {
        throw EErro(QStringLiteral("A senha do e-mail da filial está guardada numa forma que não pode ser lida; "
                                   "informe-a de novo na edição da filial"));
    }
}

}

const QStringList &ColunasSecretasDaFilial()
{
    static const QStringList colunas{kSenhaDoEMail, QStringLiteral("SenhaProxy"), QStringLiteral("SenhaCertificado"),
                                     QStringLiteral("CSC"), QStringLiteral("TokenMalaDireta")};
    return colunas;
}

bool EhColunaSecretaDaFilial(const QString &coluna)
{
    return ColunasSecretasDaFilial().contains(coluna, Qt::CaseInsensitive);
}

QString AbrirSegredoDaFilial(const QString &coluna, const QString &guardado)
{
    if (guardado.isEmpty())
        return {};
    // The encrypted form is tested first, since the e-mail column may hold either form. Clear text
    // in another column is refused, not returned.
    if (EhSegredoCifrado(guardado))
        return DecifrarSegredo(guardado);
    if (EhSenhaDoEMail(coluna))
        return LerCifraAntiga(guardado);
    throw EErro(QStringLiteral("O campo %1 da filial não está cifrado; grave a filial de novo para cifrá-lo").arg(coluna));
}

QString SegredoDaFilialParaGravar(const QString &coluna, const QString &guardado)
{
    // An encrypted value passes unchanged, so saving twice does not encrypt twice. Anything else
    // in the e-mail column is taken as the old cipher, so a newly typed password must not be
    // passed here.
    if (guardado.isEmpty() || EhSegredoCifrado(guardado))
        return guardado;
    // The former program kept these in the clear, and the e-mail password in its own cipher.
    return CifrarSegredo(EhSenhaDoEMail(coluna) ? LerCifraAntiga(guardado) : guardado);
}

QString LerSegredoDaFilial(db::Connection &empresa, const QString &filial, const QString &coluna)
{
    // The name goes into the SQL as an identifier, which cannot be a bound parameter, so only
    // names from the fixed list get that far.
    if (!EhColunaSecretaDaFilial(coluna))
        throw EErro(QStringLiteral("%1 não é um segredo da filial").arg(coluna));
    db::Dataset q(QStringLiteral("qrySegredoDaFilial"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select %1 from FILIAL where FILIAL=:FILIAL").arg(QuotarIdentificador(coluna)));
    q.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    q.open();
    // A missing branch raises, while a branch with a blank column gives an empty text.
    if (q.isEmpty())
        throw EErro(QStringLiteral("Filial %1 não existe").arg(filial));
    return AbrirSegredoDaFilial(coluna, q.field(0).asString());
}
