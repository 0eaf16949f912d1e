#include "Repositorio/custom/TabelaAgregada.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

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

QString GravarCampoAgregado(const TCampoAgregado &campo)
{
    if (!ModuloDados)
        LevantarErro();
    if (const TInfoCampoDicionario *dic = ObterInfoCampo(campo.Nome, campo.Tabela))
        if (const QString recusa = RecusaDoTamanhoDoDicionario(QChar::fromLatin1(dic->Tipo), dic->Tamanho, dic->Decimais,
                                                              campo.Tamanho, campo.Decimais);
            !recusa.isEmpty())
            throw EErro(recusa);
    db::Connection &empresa = ModuloDados->Empresa;
    db::Dataset linha(QStringLiteral("qryCampoAgr"));
    linha.setConnection(&empresa);
    linha.setSql(QStringLiteral("select * from CampoAgr where Tabela=:Tabela and Nome=:Nome"));
    linha.paramByName(QStringLiteral("Tabela")).setValue(campo.Tabela);
    linha.paramByName(QStringLiteral("Nome")).setValue(campo.Nome);

    db::TransactionGuard transacao(empresa);
    linha.open();
    if (linha.isEmpty())
        linha.append();
    else
        linha.edit();
    auto definir = [&linha](const char *coluna, const QVariant &valor) {
        linha.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
    };
    auto textoOuNulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto numeroOuNulo = [](int n) { return n == 0 ? QVariant() : QVariant(n); };
    definir("Tabela", campo.Tabela);
    definir("Nome", campo.Nome);
    definir("Titulo", textoOuNulo(campo.Titulo));
    definir("Descrição", textoOuNulo(campo.Descricao));
    definir("Tipo", QString(campo.Tipo));
    definir("Tamanho", numeroOuNulo(campo.Tamanho));
    definir("Decimais", numeroOuNulo(campo.Decimais));
    definir("Ordem", campo.Ordem);
    definir("Máscara", textoOuNulo(campo.Mascara));
    definir("TabelaRelacionada", textoOuNulo(campo.TabelaRelacionada));
    definir("ChaveEstrangeira", textoOuNulo(campo.ChaveEstrangeira));
    linha.post();
    // The column from the row just written, in the same transaction.
    const QString aviso = TLibCamposAgregados::AtualizarColunaFisica(linha);
    transacao.commit();
    return aviso;
}
