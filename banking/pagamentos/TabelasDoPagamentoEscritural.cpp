#include "banking/pagamentos/TabelasDoPagamentoEscritural.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

const TTabelaDoPagamento *TabelaDoPagamento(const QString &origem)
{
    static const TTabelaDoPagamento pg{"DOCPAG", "CTRLPAGESC", "VALORPAGO", "NUMINT"};
    static const TTabelaDoPagamento vc{"DOCPAGVC", "DataEnvioPgtoEsc", "VALORPAGO", "Id"};
    static const TTabelaDoPagamento di{"DIARIO", "DataEnvioPgtoEsc", "VALOR", "NUMLAN"};
    return origem == u"PG" ? &pg : origem == u"VC" ? &vc : origem == u"DI" ? &di : nullptr;
}

QString ComandoDeMarcarEnviado(const TTabelaDoPagamento &t)
{
    return QString::fromUtf8("update %1 set %2 = :DATA where %3 = :ID and %2 is null and DataConfirmacaoPgtoEsc is null")
        .arg(QString::fromUtf8(t.Tabela), QString::fromUtf8(t.Envio), QString::fromUtf8(t.Chave));
}

void ConferirMarcado(int linhas, const QString &origem, qint64 id)
{
    if (linhas != 1)
        throw EErro(QString::fromUtf8("Pagamento %1 %2 já foi enviado por outro usuário").arg(origem).arg(id));
}

int ProximoArquivoDePagamentoDoDia(db::Connection &empresa, int conta, const QDate &data)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select max(NUMERO) from gerunibp where CODCONTA = :C and DATA = :D"));
    d.paramByName(QStringLiteral("C")).setValue(conta);
    d.paramByName(QStringLiteral("D")).setValue(QDateTime(data, QTime(0, 0)));
    d.open();
    return d.field(0).isNull() ? 1 : d.field(0).value().toInt() + 1;
}

void RegistrarArquivoDePagamento(db::Connection &empresa, int conta, const QDate &data, int numero, const QDateTime &inicio,
                                 const QDateTime &termino, qint64 seqVista)
{
    // The file was laid out with the day's number and the sequence read before: both are read
    // again here, where they are raised, so no file goes out under a number another run took.
    db::Dataset atual;
    atual.setConnection(&empresa);
    atual.setSql(QStringLiteral("select coalesce(NUMSEQBR, 0) from CONTA where CODCONTA = :C"));
    atual.paramByName(QStringLiteral("C")).setValue(conta);
    atual.open();
    if (ProximoArquivoDePagamentoDoDia(empresa, conta, data) != numero || atual.isEmpty() || atual.field(0).value().toLongLong() != seqVista)
        throw EErro(QString::fromUtf8("Sequência de geração da conta %1 foi alterada por outro usuário. Envie novamente").arg(conta));
    db::Params g;
    g.add(db::Param(QStringLiteral("C"))).setValue(conta);
    g.add(db::Param(QStringLiteral("D"))).setValue(QDateTime(data, QTime(0, 0)));
    g.add(db::Param(QStringLiteral("N"))).setValue(numero);
    g.add(db::Param(QStringLiteral("I"))).setValue(inicio);
    g.add(db::Param(QStringLiteral("T"))).setValue(termino);
    empresa.execute(QString::fromUtf8("insert into gerunibp (CODCONTA, DATA, NUMERO, Inicio, \"Término\") values (:C, :D, :N, :I, :T)"), g);
    db::Params s;
    s.add(db::Param(QStringLiteral("C"))).setValue(conta);
    s.add(db::Param(QStringLiteral("S"))).setValue(seqVista);
    if (empresa.execute(QStringLiteral("update CONTA set NUMSEQBR = coalesce(NUMSEQBR, 0) + 1 where CODCONTA = :C and coalesce(NUMSEQBR, 0) = :S"), s)
        != 1)
        throw EErro(QString::fromUtf8("Sequência de geração da conta %1 foi alterada por outro usuário. Envie novamente").arg(conta));
}
