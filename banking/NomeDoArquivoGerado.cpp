/*
 * Evaluates the configured expression with the script compiler and returns its text only if it can
 * serve as a bare file name. The account and the expression are checked before the compiler runs,
 * and the result after it, with each refusal raised as an EErro.
 */
#include "banking/NomeDoArquivoGerado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/script/Compilador.h"

namespace banking {

QString NomeDoArquivoPelaExpressao(const QString &expressao, int conta, const QString &data,
                                   const std::vector<std::pair<QString, QString>> &outrasVariaveis)
{
    QString texto = expressao.trimmed();
    if (texto.isEmpty())
        throw EErro(QString::fromUtf8("Expressão para formar o nome do arquivo a gerar não foi definida"));
    // Three digits would turn account 1005 into "***" and two accounts into one name.
    if (conta < 0 || conta > 999)
        throw EErro(QString::fromUtf8("Código da conta %1 não cabe nos três dígitos do nome do arquivo").arg(conta));
    // Each bracket is tested on its own, so X, [X and X] all reach the compiler as [X].
    if (!texto.startsWith(u'['))
        texto.prepend(u'[');
    if (!texto.endsWith(u']'))
        texto.append(u']');
    TCompilador compilador;
    compilador.DefinirVariavel(QStringLiteral("Data"), data);
    compilador.DefinirVariavel(QString::fromUtf8("Código"), FormatarNumeroFixo(conta, 3, true));
    for (const auto &[nome, valor] : outrasVariaveis)
        compilador.DefinirVariavel(nome, valor);
    const QVariant resultado = compilador.Calcular(texto);
    // An expression that yields a number or a null is refused rather than converted to text.
    if (resultado.typeId() != QMetaType::QString)
        throw EErro(QString::fromUtf8("Expressão para formar o nome do arquivo a gerar é inválida"));
    const QString nome = resultado.toString().trimmed();
    // Separators and the colon would let the result point to another folder or drive, and "." and
    // ".." name folders themselves.
    if (nome.isEmpty() || nome == u"." || nome == u".." || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(u':'))
        throw EErro(QString::fromUtf8("Expressão para formar o nome do arquivo a gerar deve dar só o nome do arquivo: '%1'").arg(nome));
    return nome;
}

} // namespace banking
