// The CRM opportunity a quote opens when it is first saved with enough value, written inside
// the quote's own save, and the contact row a new quote leaves after it.
#include "sales/EdicaoOrcamento.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Field.h"

#include <QDateTime>

using namespace sales;

namespace {

// An empty parameter table and an absent column both read as null, which the callers turn into an
// empty text or 0. A missing UsarCRM therefore means that no opportunity is created.
QVariant ParametroDoCRM(db::Dataset &parametros, const char *coluna)
{
    db::Field *f = parametros.isEmpty() ? nullptr : parametros.findField(QString::fromLatin1(coluna));
    return f ? f->value() : QVariant();
}

}

// A minimum of 500 refuses 499.99 and accepts 500. A minimum within the tolerance of zero, which
// is also what a missing parameter gives, lets through any value. A CRM number already on the
// quote refuses whatever the value is, so later saves do not open a second opportunity.
bool TEdicaoOrcamento::DeveCriarCRM(const QString &usarCRM, double minimo, double valor, const QVariant &crm) const
{
    return usarCRM == u"S" && DadosDaEtapa().CriaCRM && crm.isNull() && (valor >= minimo || minimo <= kToleranciaDeValor);
}

// Reads the parameters and the quote's ORCAM row, lets DeveCriarCRM decide, then writes in a fixed
// order: the opportunity, its first action, and the link back in ORCAM. The last two need the key
// produced by the first.
void TEdicaoOrcamento::AposGravarRegistro()
{
    // Done before the decision below, so the release is registered also for a quote that opens no
    // opportunity.
    LiberacaoDeAtraso.Registrar(ModuloDados->Empresa, TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value(),
                                QString::fromUtf8("Orçamento"), TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).value());
    db::Dataset parametros(QStringLiteral("qryParamPI"));
    parametros.setConnection(&ModuloDados->Empresa);
    parametros.setLockType(db::LockType::ReadOnly);
    parametros.setSql(QStringLiteral("select * from parampi"));
    parametros.open();
    const double valor = TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    db::Dataset orcam(QStringLiteral("updOrcam"));
    orcam.setConnection(&ModuloDados->Empresa);
    // Opened for writing although it is first only read: the same dataset receives the link at the
    // end of the method.
    orcam.setLockType(db::LockType::Optimistic);
    orcam.setSql(QStringLiteral("select * from ORCAM where NUMORC=:NUMORC"));
    orcam.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    orcam.open();
    // A quote without an ORCAM row counts as one without an opportunity.
    const QVariant crm = orcam.isEmpty() ? QVariant() : orcam.fieldByName(QStringLiteral("CRM")).value();
    if (!DeveCriarCRM(ParametroDoCRM(parametros, "UsarCRM").toString(), ParametroDoCRM(parametros, "ValorMininoCRM").toDouble(), valor, crm))
        return;

    db::Dataset novo(QStringLiteral("InsereCRM"));
    novo.setConnection(&ModuloDados->Empresa);
    novo.setLockType(db::LockType::Optimistic);
    // Opened only to append: the condition on the key is there to bring the columns without
    // existing rows.
    novo.setSql(QStringLiteral("select * from CRM where ID is null"));
    novo.open();
    novo.append();
    novo.fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("CRM do orçamento ") + QString::number(numero));
    const int decorador = orcam.isEmpty() ? 0 : orcam.fieldByName(QStringLiteral("Decorador")).asInteger();
    if (decorador > 0)
        novo.fieldByName(QStringLiteral("Decorador")).setValue(decorador);
    const QVariant nome = qryClientes.lookup(QStringLiteral("NUMCAD"), TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value(),
                                             QStringLiteral("NOMECAD"));
    novo.fieldByName(QStringLiteral("Cliente")).setValue(nome);
    novo.fieldByName(QStringLiteral("Valor")).setValue(valor);
    if (!orcam.isEmpty() && !orcam.fieldByName(QStringLiteral("DataProvavel")).isNull())
        novo.fieldByName(QStringLiteral("DataProvavel")).setValue(orcam.fieldByName(QStringLiteral("DataProvavel")).value());
    novo.fieldByName(QStringLiteral("LOCAL")).setValue(TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value());
    novo.post();
    // The key is known only after the post. It becomes the CRM column of both the action and the
    // quote's row.
    const int id = novo.lastIdentity().toInt();

    db::Dataset operador(QStringLiteral("Operador"));
    operador.setConnection(&ModuloDados->Empresa);
    operador.setLockType(db::LockType::ReadOnly);
    operador.setSql(QStringLiteral("select NUMERO from operador where nome= :Operador"));
    operador.paramByName(QStringLiteral("Operador")).setValue(ModuloDados->ObterNomeOperador());
    operador.open();

    db::Dataset acao(QStringLiteral("InsereAcaoCRM"));
    acao.setConnection(&ModuloDados->Empresa);
    acao.setLockType(db::LockType::Optimistic);
    acao.setSql(QStringLiteral("select * from CRMIt where ID is null"));
    acao.open();
    acao.append();
    const QDateTime agora = ModuloDados->ObterDataHoraServidor();
    acao.fieldByName(QStringLiteral("CRM")).setValue(id);
    acao.fieldByName(QStringLiteral("Sequencia")).setValue(1);
    acao.fieldByName(QStringLiteral("Data")).setValue(agora);
    // An operator name with no match in the table is stored as 0, not as null.
    acao.fieldByName(QStringLiteral("Operador")).setValue(operador.isEmpty() ? 0 : operador.field(0).asInteger());
    acao.fieldByName(QStringLiteral("Ação")).setValue(ParametroDoCRM(parametros, "AcaoPadrao"));
    acao.fieldByName(QStringLiteral("Objetivo")).setValue(ParametroDoCRM(parametros, "ObjetivoPadrao"));
    const int resultado = ParametroDoCRM(parametros, "ResultadoPadrao").toInt();
    // Days until the next action. A default result whose Prazo is 5 puts it five days ahead;
    // without a default result, or with a Prazo below 1, it stays at one day.
    int prazo = 1;
    if (resultado >= 1) {
        acao.fieldByName(QStringLiteral("Resultado")).setValue(resultado);
        db::Dataset r(QStringLiteral("qryResultadoCRM"));
        r.setConnection(&ModuloDados->Empresa);
        r.setLockType(db::LockType::ReadOnly);
        r.setSql(QStringLiteral("select Prazo from ResultadoCRM where ID=:ID"));
        r.paramByName(QStringLiteral("ID")).setValue(resultado);
        r.open();
        if (!r.isEmpty() && r.field(0).asInteger() >= 1)
            prazo = r.field(0).asInteger();
    }
    acao.fieldByName(QStringLiteral("DataProximaAcao")).setValue(agora.addDays(prazo));
    acao.fieldByName(QStringLiteral("Status")).setValue(ParametroDoCRM(parametros, "StatusPadrao"));
    acao.post();

    // The ORCAM row may not exist yet. It is then created with the quote's number as its key,
    // otherwise the existing row is edited; either way CRM is no longer null, which is what
    // DeveCriarCRM tests on the next save.
    if (orcam.isEmpty()) {
        orcam.append();
        orcam.fieldByName(QStringLiteral("NUMORC")).setValue(numero);
    } else {
        orcam.edit();
    }
    orcam.fieldByName(QStringLiteral("CRM")).setValue(id);
    orcam.post();
}

// Finishes the release that AposGravarRegistro registered and reopens the functions for every new
// quote. The contact row that follows depends on customization 18 and on the quote's row still
// being loaded, since customer and number are taken from it.
void TEdicaoOrcamento::AposIncluir()
{
    TEdicaoBase::AposIncluir();
    LiberacaoDeAtraso.Concluir();
    ReabrirFuncoesAposGravar();
    if (!PersonalizacaoCliente(18) || !TabelaEdicao.isActive() || TabelaEdicao.isEmpty())
        return;
    // the operator registered as the quote's first seller, none when he is not one
    QVariant operador;
    if (qryVendedores.isActive() && !qryVendedores.isEmpty()) {
        // Moves the sellers' cursor to the first row, so the choice does not depend on the row the
        // user had selected.
        qryVendedores.first();
        const QVariant vendedor = qryVendedores.fieldByName(QStringLiteral("Vendedor")).value();
        if (!vendedor.isNull()) {
            db::Dataset o(QStringLiteral("qryOperadorDoCadastro"));
            o.setConnection(&ModuloDados->Empresa);
            o.setLockType(db::LockType::ReadOnly);
            o.setSql(QStringLiteral("select NUMERO from OPERADOR where Cadastro=:Cadastro"));
            o.paramByName(QStringLiteral("Cadastro")).setValue(vendedor);
            o.open();
            if (!o.isEmpty())
                operador = o.field(0).value();
        }
    }
    // The server's date, so the clock of the workstation does not influence the contact's dates.
    const QDate hoje = ModuloDados->ObterDataServidor();
    db::Dataset contato(QStringLiteral("tblRegContato"));
    contato.setConnection(&ModuloDados->Empresa);
    contato.setLockType(db::LockType::Optimistic);
    contato.setSql(QStringLiteral("Select * from RegContato where Id_RegContato is null"));
    contato.open();
    contato.append();
    contato.fieldByName(QStringLiteral("Cliente")).setValue(TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value());
    // An invalid QTime beside a valid date makes QDateTime use midnight, so both columns hold
    // plain days: today here and tomorrow for the return.
    contato.fieldByName(QStringLiteral("Data")).setValue(QDateTime(hoje, QTime()));
    contato.fieldByName(QStringLiteral("DataDoRetorno")).setValue(QDateTime(hoje.addDays(1), QTime()));
    contato.fieldByName(QStringLiteral("Assunto")).setValue(QStringLiteral("Orçamento emitido"));
    // Both texts go in with a single arg call, so a percent sign followed by a digit in the first
    // could not be taken for the second placeholder.
    contato.fieldByName(QStringLiteral("MotivoDoRetorno"))
        .setValue(QStringLiteral("Orçamento nº %1 enviado em %2")
                      .arg(TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asString(), hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    contato.fieldByName(QStringLiteral("Origem")).setValue(QStringLiteral("V"));
    // Without a matching operator the column is left untouched, unlike the action of the
    // opportunity, which stores 0.
    if (!operador.isNull())
        contato.fieldByName(QStringLiteral("Operador")).setValue(operador);
    contato.post();
}
