#include "Repositorio/custom/TabelaAgregada.h"

#include "Repositorio/core/Identificadores.h"

#include <QRegularExpression>

namespace {
constexpr int TamanhoDosNomes = 30;
}

QString NomeDeTabelaAgregada(const QString &texto)
{
    return CriarIdentificadorValido(nullptr, texto).left(TamanhoDosNomes);
}

QString ChaveDaTabelaAgregada(const QString &tabela)
{
    return (QStringLiteral("id") + tabela).left(TamanhoDosNomes);
}

QString ChaveDeItemDaTabela(const QString &mestre, const QString &tabela)
{
    return (QStringLiteral("id") + CriarIdentificadorValido(nullptr, mestre + QStringLiteral("Em") + tabela)).left(TamanhoDosNomes);
}

QString NomeDeCampoAgregado(const QString &texto)
{
    return CriarIdentificadorValido(nullptr, texto).left(TamanhoDosNomes);
}

QString DefinicoesDosIndices(const QString &chave, const QString &chaveDeItem, const QString &indices)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas;
    for (const QString &linha : QStringList{chave, chaveDeItem} + indices.split(quebra))
        if (!linha.trimmed().isEmpty())
            linhas << linha.trimmed();
    return linhas.join(u'\n');
}

TTamanhoDoCampo TamanhoAoEscolherTipo(QChar tipo, int tamanho, int decimais)
{
    switch (tipo.toUpper().unicode()) {
    case 'C':
        return {tamanho > 0 ? tamanho : 30, 0};
    case 'N':
        if (tamanho <= 0 || decimais <= 0)
            return {12, 2};
        return {tamanho, decimais};
    default:
        return {};
    }
}

QString MascaraDoCampo(QChar tipo, int decimais)
{
    if (tipo.toUpper() != u'N')
        return {};
    QString mascara = QStringLiteral("#,#0");
    if (decimais >= 1)
        mascara += u'.' + QString(decimais, u'0');
    return mascara;
}

QString RecusaDoTamanhoDoDicionario(QChar tipoNoDicionario, int tamanhoNoDicionario, int decimaisNoDicionario,
                                    int tamanho, int decimais)
{
    const QChar letra = tipoNoDicionario.toUpper();
    if ((letra == u'C' || letra == u'N') && tamanho < tamanhoNoDicionario)
        return QStringLiteral("Tamanho mínimo deste campo é ") + QString::number(tamanhoNoDicionario);
    if (letra == u'N' && decimais < decimaisNoDicionario)
        return QStringLiteral("Número de casas decimais mínimo deste campo é ") + QString::number(decimaisNoDicionario);
    return {};
}
