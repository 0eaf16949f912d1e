#include "dbtools/importacao/ContasAPagarTexto.h"

#include <cmath>

#include "Repositorio/core/Excecoes.h"
#include "platform/xbase/Dbf.h"

#include <QStringDecoder>
#include <algorithm>

namespace dbtools {

namespace {

using T = ETipoDoCampoTexto;

QStringList Linhas(const QByteArray &conteudo)
{
    // a byte-order mark chooses the Unicode form; otherwise the ANSI page, Windows' 1252 (not
    // Latin-1, which reads "€", "Š" or "œ" as control characters)
    QString texto;
    if (auto encoding = QStringConverter::encodingForData(conteudo); encoding && *encoding != QStringConverter::Utf8)
        texto = QStringDecoder(*encoding).decode(conteudo);
    else if (conteudo.startsWith("\xEF\xBB\xBF"))
        texto = QString::fromUtf8(conteudo.mid(3));
    else
        texto = xbase::fromCodePage(1252, conteudo);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(u'\n');
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();   // the line break that ends the file
    return linhas;
}

bool SoDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QVariant LerCampo(const QString &linha, const TCampoDoArquivoTexto &c, int numero)
{
    const auto falha = [&](const QString &porque) {
        return EErro(QString::fromUtf8("Linha %1, campo %2: %3").arg(numero).arg(QString::fromLatin1(c.Nome), porque));
    };
    if (linha.size() < c.Inicio - 1 + c.Tamanho && c.Tipo != T::Texto)
        throw falha(QString::fromUtf8("a linha termina antes do campo"));
    const QString bruto = linha.mid(c.Inicio - 1, c.Tamanho);
    switch (c.Tipo) {
    case T::Texto:
        return bruto.trimmed();
    case T::Numero: {
        if (!SoDigitos(bruto))
            throw falha(QString::fromUtf8("'%1' não é um número").arg(bruto));
        const qint64 n = bruto.toLongLong();
        return n > 0 ? QVariant(n) : QVariant();
    }
    case T::DataOpcional:
        if (bruto == QString(c.Tamanho, u'0'))
            return {};
        [[fallthrough]];
    case T::Data: {
        const QDate d = SoDigitos(bruto) ? QDate(bruto.left(4).toInt(), bruto.mid(4, 2).toInt(), bruto.mid(6, 2).toInt()) : QDate();
        if (!d.isValid())
            throw falha(QString::fromUtf8("'%1' não é uma data válida").arg(bruto));
        return d.startOfDay();
    }
    case T::Valor: {
        if (!SoDigitos(bruto))
            throw falha(QString::fromUtf8("'%1' não é um valor válido").arg(bruto));
        // 14 digits and the cents: read whole, so no setting of the workstation can move the comma
        const double v = double(bruto.toLongLong()) / 100.0;
        return v > 0 ? QVariant(v) : QVariant();
    }
    }
    return {};
}

double Numero(const QVariant &v)
{
    return v.isNull() ? 0 : v.toDouble();
}

}

const std::vector<TCampoDoArquivoTexto> &CamposDoCabecalho()
{
    static const std::vector<TCampoDoArquivoTexto> c{
        {"CODDOC", 2, 3, T::Texto},       {"NUMDOC", 5, 6, T::Numero},      {"SERDOC", 11, 3, T::Texto},
        {"DATAEMI", 14, 8, T::Data},      {"VALOR", 22, 16, T::Valor},      {"DATAVENC", 38, 8, T::Data},
        {"HISTORICO", 46, 100, T::Texto}, {"FORNECEDOR", 146, 6, T::Numero}, {"LOCAL", 152, 3, T::Texto},
        {"AUTORIZADOR", 155, 6, T::Numero}, {"VALORLCTO", 161, 16, T::Valor}, {"DATACOMP", 177, 8, T::DataOpcional},
    };
    return c;
}

const std::vector<TCampoDoArquivoTexto> &CamposDoRateio()
{
    static const std::vector<TCampoDoArquivoTexto> c{
        {"CONTAEV", 2, 20, T::Texto}, {"CONTACC", 22, 20, T::Texto}, {"VALORCC", 42, 16, T::Valor}};
    return c;
}

const std::vector<TCampoDoArquivoTexto> &CamposDaParcela()
{
    static const std::vector<TCampoDoArquivoTexto> c{{"DATAVENC", 2, 8, T::Data},
                                                      {"CODDOC", 10, 3, T::Texto},
                                                      {"NUMDOC", 13, 6, T::Numero},
                                                      {"HISTORICO", 19, 100, T::Texto},
                                                      {"VALOR", 119, 16, T::Valor}};
    return c;
}

std::vector<TRegistroDoArquivoTexto> LerArquivoDeContasAPagar(const QByteArray &conteudo)
{
    std::vector<TRegistroDoArquivoTexto> r;
    int controle = 0;
    const QStringList linhas = Linhas(conteudo);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        const int numero = int(i + 1);
        const QChar tipo = linha.isEmpty() ? QChar() : linha.at(0);
        const std::vector<TCampoDoArquivoTexto> *campos = tipo == u'1' ? &CamposDoCabecalho()
                                                          : tipo == u'2' ? &CamposDoRateio()
                                                          : tipo == u'3' ? &CamposDaParcela()
                                                                         : nullptr;
        if (!campos)
            throw EErro(QString::fromUtf8("Linha %1: tipo de registro inválido ('%2')").arg(numero).arg(linha.left(1)));
        if (tipo == u'1')
            ++controle;
        TRegistroDoArquivoTexto reg;
        reg.Linha = numero;
        reg.Registro = tipo.digitValue();
        reg.Controle = controle;
        for (const TCampoDoArquivoTexto &c : *campos)
            reg.Campos.insert(QString::fromLatin1(c.Nome), LerCampo(linha, c, numero));
        r.push_back(std::move(reg));
    }
    return r;
}

TDocumentosDoArquivo DocumentosDoArquivo(const std::vector<TRegistroDoArquivoTexto> &registros)
{
    TDocumentosDoArquivo r;
    TDocumentoAPagar *atual = nullptr;
    QString recusa;
    for (const TRegistroDoArquivoTexto &reg : registros) {
        const auto valor = [&reg](const char *nome) { return reg.Campos.value(QString::fromLatin1(nome)); };
        if (reg.Registro == 1) {
            atual = nullptr;
            if (valor("NUMDOC").isNull()) {
                recusa = QString::fromUtf8("O Número do documento é obrigatório.");
                r.Recusados.push_back({reg.Linha, recusa});
                continue;
            }
            recusa.clear();
            TDocumentoAPagar d;
            d.Controle = reg.Controle;
            d.Linha = reg.Linha;
            d.Mestre = {{QStringLiteral("TIPO"), QStringLiteral("Comum")},
                        {QStringLiteral("CODDOC"), valor("CODDOC")},
                        {QStringLiteral("NUMDOC"), valor("NUMDOC")},
                        {QStringLiteral("SERDOC"), valor("SERDOC")},
                        {QStringLiteral("DATAEMI"), valor("DATAEMI")}};
            if (!valor("DATACOMP").isNull())
                d.Mestre.emplace_back(QStringLiteral("DATACOMP"), valor("DATACOMP"));
            d.Mestre.insert(d.Mestre.end(), {{QStringLiteral("VALORLCTO"), Numero(valor("VALORLCTO"))},
                                             {QStringLiteral("VALOR"), Numero(valor("VALOR"))},
                                             {QStringLiteral("DATAVENC"), valor("DATAVENC")},
                                             {QStringLiteral("HISTORICO"), valor("HISTORICO")},
                                             {QStringLiteral("FORNECEDOR"), Numero(valor("FORNECEDOR"))},
                                             {QStringLiteral("LOCAL"), valor("LOCAL")},
                                             {QStringLiteral("FormaDePagamento"), QStringLiteral("Faturamento")}});
            if (!valor("AUTORIZADOR").isNull())
                d.Mestre.emplace_back(QStringLiteral("AUTORIZADOR"), valor("AUTORIZADOR"));
            r.Documentos.push_back(std::move(d));
            atual = &r.Documentos.back();
            continue;
        }
        if (!atual) {
            // its header was refused, or there was none: never the document before
            r.Recusados.push_back({reg.Linha, recusa.isEmpty() ? QString::fromUtf8("Registro sem cabeçalho de documento")
                                                               : QString::fromUtf8("Registro do documento recusado na linha anterior: ") + recusa});
            continue;
        }
        if (reg.Registro == 3) {
            atual->Parcelas.push_back({{{QStringLiteral("CODDOC"), valor("CODDOC")},
                                        {QStringLiteral("NUMDOC"), Numero(valor("NUMDOC"))},
                                        {QStringLiteral("DATAVENC"), valor("DATAVENC")},
                                        {QStringLiteral("HISTORICO"), valor("HISTORICO")},
                                        {QStringLiteral("VALOR"), Numero(valor("VALOR"))}}});
            continue;
        }
        const QString conta = valor("CONTAEV").toString();
        const double rateado = Numero(valor("VALORCC"));
        atual->CentrosDeCusto.push_back({{{QStringLiteral("CONTAEV"), conta},
                                          {QStringLiteral("CONTACC"), valor("CONTACC")},
                                          {QStringLiteral("VALOR"), rateado}}});
        auto categoria = std::find_if(atual->Categorias.begin(), atual->Categorias.end(),
                                      [&](const TLinhaDoDocumento &l) { return l.Valores.value(QStringLiteral("CONTAEV")).toString() == conta; });
        if (categoria == atual->Categorias.end())
            atual->Categorias.push_back({{{QStringLiteral("CONTAEV"), conta}, {QStringLiteral("VALOR"), rateado}}});
        else
            // kept in whole cents: a sum of many shares must not drift off the cent
            categoria->Valores[QStringLiteral("VALOR")] =
                std::round((categoria->Valores.value(QStringLiteral("VALOR")).toDouble() + rateado) * 100.0) / 100.0;
    }
    return r;
}

}
