#include "Sf/ObjetosDoEditor.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/ConsultaTabela.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <optional>

TTributos::TTributos(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("Tributos")); }

TEdicaoDocFinanceiro *TTributos::Editor() const { return static_cast<TEdicaoDocFinanceiro *>(parent()); }

TSaldoInsumoObra::TSaldoInsumoObra(QObject *dono, int tipoDeDocumento) : QObject(dono), tipo_(tipoDeDocumento)
{
    setObjectName(QStringLiteral("SaldoInsumoObra"));
}

void TSaldoInsumoObra::AdicionarInsumo(int obra, int, double, double)
{
    if (obra > 0)
        ++insumos_;
}

TEdicaoDocFinanceiroPrevisao::TEdicaoDocFinanceiroPrevisao(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("Previsao"));
    if (auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(dono)) {
        Receber = editor->Receber();
        Vencimento = [editor] {
            const db::Field *f = editor->TabelaEdicao.isActive() ? editor->TabelaEdicao.findField(QStringLiteral("DATAVENC")) : nullptr;
            return f && !f->isNull() ? f->asDateTime().date() : QDate();
        };
    }
}

std::pair<QDate, QDate> TEdicaoDocFinanceiroPrevisao::PeriodoDasPrevisoes(const QDate &vencimento)
{
    const QDate mes(vencimento.year(), vencimento.month(), 1);
    return {mes.addMonths(-1), mes.addMonths(2).addDays(-1)};
}

QString TEdicaoDocFinanceiroPrevisao::ComandoDasPrevisoes(bool receber, bool porCategoria, bool porCentro)
{
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    QString sql = QString::fromUtf8("select D.NUMINT as \"Número\", D.DATAVENC as Vencimento, D.HISTORICO as \"Histórico\", D.VALOR as Valor"
                                    " from %1 D where D.Tipo = 'Previsão' and D.DATAVENC > :DE and D.DATAVENC <= :ATE")
                      .arg(lado);
    if (porCategoria || porCentro) {
        sql += QStringLiteral(" and exists (select 1 from %1CC CC where CC.NUMDOC = D.NUMINT").arg(lado);
        if (porCategoria)
            sql += QStringLiteral(" and CC.CONTAEV = :CONTAEV");
        if (porCentro)
            sql += QStringLiteral(" and CC.CONTACC = :CONTACC");
        sql += u')';
    }
    return sql + QStringLiteral(" order by D.DATAVENC, D.NUMINT");
}

bool TEdicaoDocFinanceiroPrevisao::SelecionarPrevisao(QWidget *dono, db::Field &numprev, const QString &categoria, const QString &centro)
{
    QDate data = Vencimento ? Vencimento() : QDate();
    if (!data.isValid())
        data = ModuloDados->ObterDataServidor();
    const auto [de, ate] = PeriodoDasPrevisoes(data);
    db::Dataset previsoes(QStringLiteral("qryPrevisoes"));
    previsoes.setConnection(&ModuloDados->Empresa);
    previsoes.setLockType(db::LockType::ReadOnly);
    previsoes.setSql(ComandoDasPrevisoes(Receber, !categoria.trimmed().isEmpty(), !centro.trimmed().isEmpty()));
    // Whole days, whether a due date was written with its time or without: the bounds are the
    // last instant before the first day and the last instant of the last day.
    const QTime fimDoDia(23, 59, 59, 999);
    previsoes.paramByName(QStringLiteral("DE")).setValue(QDateTime(de.addDays(-1), fimDoDia));
    previsoes.paramByName(QStringLiteral("ATE")).setValue(QDateTime(ate, fimDoDia));
    if (!categoria.trimmed().isEmpty())
        previsoes.paramByName(QStringLiteral("CONTAEV")).setValue(categoria.trimmed());
    if (!centro.trimmed().isEmpty())
        previsoes.paramByName(QStringLiteral("CONTACC")).setValue(centro.trimmed());
    previsoes.open();
    std::unique_ptr<TConsultaTabela> escolha = TConsultaTabela::LocalizaTabela(dono, true, previsoes);
    escolha->setWindowTitle(QString::fromUtf8("Previsões"));
    if (ui::runModal(escolha.get()) != int(ui::ModalResult::Ok) || previsoes.isEmpty())
        return false;
    const int numero = previsoes.field(0).asInteger();
    db::Dataset &editado = numprev.dataset();
    if (editado.state() == db::DatasetState::Browse)
        editado.edit();
    numprev.setValue(numero);
    return true;
}

void TEdicaoDocFinanceiroPrevisao::ZerarPrevisao(bool receber, int numprev)
{
    if (numprev <= 0)
        return;
    db::Connection &c = ModuloDados->Empresa;
    std::optional<db::TransactionGuard> propria;
    if (!c.inTransaction())
        propria.emplace(c);
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(numprev);
    c.execute(QStringLiteral("update %1 set VALOR = 0, VALORLCTO = 0 where NUMINT = :N").arg(lado), p);
    c.execute(QStringLiteral("update %1EV set VALOR = 0 where NUMDOC = :N").arg(lado), p);
    c.execute(QStringLiteral("update %1CC set VALOR = 0 where NUMDOC = :N").arg(lado), p);
    if (propria)
        propria->commit();
}

TListaRateio::TListaRateio(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("ListaRateio")); }
