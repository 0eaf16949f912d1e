#include "fleet/combustivel/ImportacaoComboio.h"

#include "fleet/combustivel/DigitacaoComboio.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QMap>
#include <algorithm>

namespace importacao_comboio {

constexpr double kQuaseZeroImportacao = 0.0000004;

void consultaDaImportacao(db::Dataset &d, db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
}

QVariant valorDaImportacao(db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    db::Dataset d(QStringLiteral("qryImportacaoComboio"));
    consultaDaImportacao(d, c, sql, parametros);
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

void executarNaImportacao(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryGravacaoComboio"));
    d.setConnection(&c);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.execSQL();
}

struct TItemPreparado {
    int Produto = 0, Compartimento = 0;
    double Quantidade = 0;
    QString Modo;
};

struct TNotaPreparada {
    QString Chave;
    TLinhaDaImportacao Linha;
    QDate Data;
    double Leitura = 0;
    int Veiculo = 0;
    int Bem = 0;
    QString Local, Filial;
    QList<TItemPreparado> Itens;
};

QDate dataDaLinha(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void prepararNota(db::Connection &c, TNotaPreparada &nota, const QStringList &linhas, bool integrada)
{
    const QString prefixo = nota.Linha.Equipamento;
    db::Dataset eq(QStringLiteral("qryEquipamento"));
    consultaDaImportacao(eq, c,
                              QString::fromUtf8("select v.Veículo, v.MODELO from EQUIPSM e inner join Veículo v on v.Veículo = e.Veículo "
                                                "where e.PREFIXO = :P"),
                              {{QStringLiteral("P"), prefixo}});
    if (eq.isEmpty())
        throw EErro(QStringLiteral("Equipamento ") + prefixo + QString::fromUtf8(" é inválido"));
    nota.Veiculo = eq.field(0).asInteger();
    const QString modelo = eq.field(1).asString();
    nota.Bem = valorDaImportacao(c, QStringLiteral("select min(NUMBEM) from BENS where Veiculo = :V"), {{QStringLiteral("V"), nota.Veiculo}}).toInt();
    nota.Local = nota.Linha.Local.trimmed();
    const QVariant filial = valorDaImportacao(c, QStringLiteral("select FILIAL from LOCAL where LOCAL = :L"), {{QStringLiteral("L"), nota.Local}});
    if (filial.isNull() && valorDaImportacao(c, QStringLiteral("select count(*) from LOCAL where LOCAL = :L"), {{QStringLiteral("L"), nota.Local}}).toInt() == 0)
        throw EErro(QStringLiteral("Local ") + nota.Local + QString::fromUtf8(" é inválido"));
    nota.Filial = filial.toString();
    for (const QString &l : linhas) {
        if (ChaveDoGrupo(l) != nota.Chave)
            continue;
        TItemPreparado item;
        item.Produto = ObterValor(l, QStringLiteral("Produto")).toInt();
        const QString codigo = ObterValor(l, QStringLiteral("Compartimento"));
        const QVariant id = valorDaImportacao(c,
                                       QStringLiteral("select min(m.Id_COMPARTMOD) from COMPARTMOD m where m.Modelo = :M and m.Compartimento = :C"),
                                       {{QStringLiteral("M"), modelo}, {QStringLiteral("C"), codigo}});
        if (id.isNull())
            throw EErro(QStringLiteral("Compartimento ") + codigo + QString::fromUtf8(" é inválido"));
        item.Compartimento = id.toInt();
        if (valorDaImportacao(c, QStringLiteral("select count(*) from REF where NUMREF = :P"), {{QStringLiteral("P"), item.Produto}}).toInt() == 0)
            throw EErro(QStringLiteral("Produto ") + ObterValor(l, QStringLiteral("Produto")) + QString::fromUtf8(" é inválido"));
        item.Quantidade = NumeroDigitado(ObterValor(l, QString::fromUtf8("Reposição")));
        item.Modo = ObterValor(l, QString::fromUtf8("ModoDeLubrificação")).trimmed().toUpper();
        if (item.Modo.isEmpty())
            item.Modo = QStringLiteral("R");
        nota.Itens << item;
    }
    Q_UNUSED(integrada);
}

}

using namespace importacao_comboio;

QString ChaveDoGrupo(const QString &linha)
{
    const double leitura = NumeroDigitado(ObterValor(linha, QString::fromUtf8("Marcação")));
    const QDate data = dataDaLinha(ObterValor(linha, QStringLiteral("Data")));
    return TextoComVirgulas({ObterValor(linha, QStringLiteral("Equipamento")), data.toString(QStringLiteral("yyyyMMdd")),
                             ObterValor(linha, QStringLiteral("Local")), FormatarDecimalFixo(leitura, 12, 2)});
}

TResultadoDaImportacao ImportarAbastecimentoComboio(db::Connection &c, QStringList &linhas, const QDateTime &agora,
                                                    const std::function<bool()> &cancelado)
{
    TResultadoDaImportacao r;
    // a line that no note would take is not lost with the rest of the typing
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        bool leituraOk = false, quantidadeOk = false, dataOk = false;
        const double leitura = NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação")), &leituraOk);
        NumeroDigitado(ObterValor(l, QString::fromUtf8("Reposição")), &quantidadeOk);
        dataOk = dataDaLinha(ObterValor(l, QStringLiteral("Data"))).isValid();
        QString motivo;
        if (!dataOk)
            motivo = QString::fromUtf8("data inválida");
        else if (!leituraOk || leitura <= kQuaseZeroImportacao)
            motivo = QString::fromUtf8("sem marcação");
        else if (!quantidadeOk)
            motivo = QString::fromUtf8("quantidade não numérica");
        if (!motivo.isEmpty())
            r.Recusadas << QString::fromUtf8("Linha %1: equipamento %2, compartimento %3, produto %4: %5")
                               .arg(i + 1)
                               .arg(ObterValor(l, QStringLiteral("Equipamento")), ObterValor(l, QStringLiteral("Compartimento")),
                                    ObterValor(l, QStringLiteral("Produto")), motivo);
    }
    if (!r.Recusadas.isEmpty()) {
        r.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
        return r;
    }

    QMap<QString, TNotaPreparada> grupos;
    for (const QString &l : linhas) {
        const QString chave = ChaveDoGrupo(l);
        const QString ordem = chave.toLower();
        if (grupos.contains(ordem))
            continue;
        TNotaPreparada n;
        n.Chave = chave;
        n.Linha = {ObterValor(l, QStringLiteral("Equipamento")), ObterValor(l, QStringLiteral("Data")), ObterValor(l, QStringLiteral("Local")),
                   FormatarDecimalFixo(NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação"))), 12, 2), QString()};
        n.Data = dataDaLinha(n.Linha.Data);
        n.Leitura = NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação")));
        grupos.insert(ordem, n);
    }

    const bool integrada = valorDaImportacao(c, QString::fromUtf8("select max(ManutençãoIntegrada) from PEMPRESA")).toString().trimmed().toUpper() != u"N";
    bool falhou = false;
    for (TNotaPreparada &n : grupos) {
        if (cancelado && cancelado()) {
            r.Cancelada = true;
            break;
        }
        try {
            prepararNota(c, n, linhas, integrada);
        } catch (const EErro &e) {
            falhou = true;
            n.Linha.Erro = QStringLiteral("*** ERRO: ") + e.Mensagem();
        } catch (const std::exception &e) {
            falhou = true;
            n.Linha.Erro = QStringLiteral("*** ERRO: ") + QString::fromUtf8(e.what());
        }
    }
    const auto semNotas = [&](const QString &motivo) {
        for (TNotaPreparada &n : grupos)
            if (n.Linha.Erro.isEmpty())
                n.Linha.Erro = motivo;
        r.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
    };
    if (falhou || r.Cancelada) {
        semNotas(r.Cancelada ? QString::fromUtf8("Não gerada: importação cancelada")
                             : QString::fromUtf8("Não gerada: a importação não gravou nenhuma nota por causa dos erros"));
    } else {
        QList<QVariant> numeros;
        try {
            db::TransactionGuard t(c);
            for (const TNotaPreparada &n : grupos) {
                db::Dataset doc(QStringLiteral("qryDocrec"));
                doc.setConnection(&c);
                doc.setSql(QStringLiteral("select * from DOCREC where NUMINT = -1"));
                doc.open();
                doc.append();
                doc.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Lubrificação interna"));
                doc.fieldByName(QStringLiteral("TIPMOV")).setValue(QStringLiteral("S"));
                doc.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(n.Data, QTime(0, 0)));
                doc.fieldByName(QStringLiteral("DATSAI")).setValue(QDateTime(n.Data, agora.time()));
                doc.fieldByName(QString::fromUtf8("Veículo")).setValue(n.Veiculo);
                doc.fieldByName(QString::fromUtf8("Odômetro")).setValue(n.Leitura);
                doc.fieldByName(QStringLiteral("LOCAL")).setValue(n.Local);
                doc.fieldByName(QStringLiteral("FILIAL")).setValue(n.Filial);
                doc.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("I"));
                doc.post();
                QVariant numint = doc.lastIdentity();
                if (numint.toInt() <= 0)
                    numint = doc.fieldByName(QStringLiteral("NUMINT")).value();
                for (const TItemPreparado &i : n.Itens)
                    executarNaImportacao(c,
                             QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPARTIMENTO, ModoDeLubrificação, BEM) "
                                               "values (:N, :P, :Q, :VALOR, :C, :M, :B)"),
                             {{QStringLiteral("N"), numint}, {QStringLiteral("P"), i.Produto}, {QStringLiteral("Q"), i.Quantidade},
                              {QStringLiteral("VALOR"), integrada ? QVariant() : QVariant(1.0)}, {QStringLiteral("C"), i.Compartimento},
                              {QStringLiteral("M"), i.Modo}, {QStringLiteral("B"), n.Bem}});
                numeros << numint;
            }
            t.commit();
        } catch (const std::exception &e) {
            const QString motivo = QString::fromUtf8("Desfeita: ") + QString::fromUtf8(e.what());
            for (TNotaPreparada &n : grupos)
                n.Linha.Erro = motivo;
            r.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
            numeros.clear();
            falhou = true;
        }
        if (!falhou) {
            int k = 0;
            for (TNotaPreparada &n : grupos)
                n.Linha.Erro = QString::fromUtf8("Gerada lubrificação interna nº ") + numeros[k++].toString();
            r.Geradas = int(grupos.size());
            r.Fase = QStringLiteral("Foram geradas ") + QString::number(r.Geradas) + QStringLiteral(" notas de abastecimento");
            linhas.clear();
        }
    }
    for (const TNotaPreparada &n : grupos)
        r.Notas << n.Linha;
    return r;
}
