// The customer side of the quote: what choosing the customer brings from the register, the
// agreement hint, the paying party's billing address, the delivery postal code and cities, the
// delivery region whose fee becomes the freight, and the source of information.
#include "sales/EdicaoOrcamento.h"
#include "sales/ConsultasDaVenda.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/consultas/ConsultaClientesEmAtraso.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WidgetEvents.h"

#include <QLabel>
#include <QPointer>

using namespace sales;

namespace {

// An empty dataset is still read while it is being edited, because a first row under insertion
// already holds typed values. A closed dataset, an empty one at rest and an unknown column all
// give an empty text, so callers can compare without checking first.
QString TextoDoCampoDoCliente(db::Dataset &d, const char *campo)
{
    db::Field *f = d.isActive() && !(d.isEmpty() && !d.isEditing()) ? d.findField(QString::fromUtf8(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// A column of the customer's data; a missing register reads as null.
QVariant ValorDoCliente(const QVariantMap &d, const char *campo)
{
    return d.value(QString::fromUtf8(campo));
}

// A column of a dataset's first row, null without one.
QVariant ValorDaLinha(db::Dataset &d, const char *campo)
{
    if (!d.isActive() || d.isEmpty())
        return {};
    db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->value() : QVariant();
}

// A text cut to the column it goes into: a longer one would be refused by the server.
void PorTextoDoCliente(db::Field &campo, const QVariant &valor)
{
    // Only text columns with a known size are cut: 40 characters going into a column of 30 keep
    // the first 30. A null passes through unchanged and so clears the column.
    if (valor.isNull() || campo.dataType() != db::FieldType::String || campo.size() <= 0) {
        campo.setValue(valor);
        return;
    }
    campo.setValue(valor.toString().left(campo.size()));
}

// The customer's row and its credit left; the register lives in the general database.
const char *const kBuscaInfoDoCliente =
    "select cliente.[Código da Operação], cliente.Vendedor, dbo.CalcularSaldoLimiteCredito( :CLIENTE ) as SaldoLimite, "
    "cliente.ENDCOB, cliente.NUMCOB, cliente.COMPCOB, cliente.BAIRROCOB, cliente.CEPCOB, cliente.CIDADECOB, cliente.ESTADOCOB, "
    "cliente.FONECOB, cliente.CONTATOCOB, cliente.DIACOB, cliente.DOCCOB, cliente.RESPONSAVEL, "
    "cliente.BAIRROENT, cliente.CEPENT, cliente.CIDADEENT, cliente.COMPENT, cliente.ENDENT, cliente.ONIBUSENT, "
    "cliente.ESTADOENT, cliente.FONEENT, cliente.NUMENT, cliente.REFENT, "
    "cliente.Transportadora, cliente.ContribuinteIPI, cliente.Aplicacao, cliente.[Código Fiscal], cliente.ANOTACOES, "
    "cliente.[ObservaçãoPadrão] "
    "from CLIENTE cliente where cliente.CLIENTE = :CLIENTE2";

// Billing columns that have the same name in the register and in the quote, which lets
// AtualizarResponsavel copy them in one loop. A name added here must exist on the quote and also
// be selected in kBuscaInfoDoCliente, or it would be written as null.
const char *const kColunasDeCobranca[] = {"ENDCOB", "NUMCOB", "COMPCOB", "BAIRROCOB", "CEPCOB", "ESTADOCOB", "CIDADECOB", "FONECOB", "CONTATOCOB"};

} // namespace

// Sets up the connections, the statements and the lookup boxes but opens no query. The agreement
// query waits for a customer and the city query for a state; MostrarConvenio and edtCidadeentEnter
// supply them and open the queries.
void TEdicaoOrcamento::ConstruirListasDoCliente()
{
    qryConvenio.setConnection(&ModuloDados->Empresa);
    qryConvenio.setLockType(db::LockType::ReadOnly);
    qryConvenio.setSql(QString::fromUtf8("select [Convênio].[Número], [Convênio].Nome, [Convênio].[Observações], [Convênio].Desconto "
                                         "from [Convênio] inner join CLIENTE on [Convênio].[Número] = CLIENTE.[Convênio] "
                                         "where CLIENTE.CLIENTE = :CLIENTE"));
    AdicionarComponente(qryConvenio);
    // the cities live in the general database, beside the registers
    qryMunicipios.setConnection(&ModuloDados->Geral);
    qryMunicipios.setLockType(db::LockType::ReadOnly);
    qryMunicipios.setSql(QString::fromUtf8("select Cidade from [Municípios] where UF=:ESTADO order by Cidade"));
    qryMunicipios.paramByName(QStringLiteral("ESTADO")).setType(db::FieldType::String);
    AdicionarComponente(qryMunicipios);
    qryRegiaoEntrega.setConnection(&ModuloDados->Empresa);
    qryRegiaoEntrega.setLockType(db::LockType::ReadOnly);
    qryRegiaoEntrega.setSql(QStringLiteral("SELECT DESCRICAO,CODREGIAO,PRECOFRETE FROM REGIAO order by DESCRICAO"));
    AdicionarComponente(qryRegiaoEntrega);
    qryFonte.setConnection(&ModuloDados->Empresa);
    qryFonte.setLockType(db::LockType::ReadOnly);
    qryFonte.setSql(QStringLiteral("SELECT * FROM FONTE"));
    AdicionarComponente(qryFonte);
    for (TDBEdicaoPesquisa *cidade : {edtCidadeent, edtCidadecob}) {
        cidade->LookupField = QStringLiteral("Cidade");
        // Field name, width and title, separated by tabs; the field name has to be a column of the
        // lookup's query.
        cidade->Selected = {QStringLiteral("Cidade\t30\tCidade")};
        cidade->CanBeBlank = true;
        cidade->DefinirLookupTable(&qryMunicipios);
        // the list helps; a city it lacks is kept as typed
        cidade->OnNotInList.set([](QObject *, const QString &, bool &aceitar) { aceitar = true; });
    }
    ui::events(edtCidadeent).onEnter.chain([this](QWidget *) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoOrcamento::edtCidadeentEnter"), [this] { edtCidadeentEnter(); });
    });
    // The box stores CODREGIAO although the description is listed first. This stored code is what
    // qryORCAMREGIAOENTREGAChange compares to find the region's price.
    cbxLocalOrigem->LookupField = QStringLiteral("CODREGIAO");
    cbxLocalOrigem->Selected = {QStringLiteral("DESCRICAO\t40\tDescrição"), QStringLiteral("CODREGIAO\t6\tCódigo")};
    cbxLocalOrigem->CanBeBlank = true;
    cbxLocalOrigem->DefinirLookupTable(&qryRegiaoEntrega);
    cbxFonte->LookupField = QString::fromUtf8("Código");
    cbxFonte->Selected = {QString::fromUtf8("Descrição\t40\tDescrição"), QString::fromUtf8("Código\t3\tCódigo")};
    cbxFonte->CanBeBlank = true;
    cbxFonte->DefinirLookupTable(&qryFonte);
}

// Gathers one map from two databases: the customer's row from the company's, then the name and the
// fallback state from the general one. Used both for the customer and for the paying party, so it
// only reads and leaves the quote untouched.
QVariantMap TEdicaoOrcamento::BuscarInfoDoCliente(const QVariant &cliente)
{
    QVariantMap dados;
    db::Dataset d(QStringLiteral("qryBuscaInfoDoCliente"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8(kBuscaInfoDoCliente));
    // Both parameters take the same number: the first feeds the credit function in the select
    // list, the second the row filter.
    d.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    d.paramByName(QStringLiteral("CLIENTE2")).setValue(cliente);
    d.open();
    // An unknown customer gives an empty map, in which each column reads as null. Callers that
    // copy without testing therefore clear their fields.
    if (d.isEmpty())
        return dados;
    // The keys are the column names as the query returns them, and QVariantMap compares keys with
    // case, so the names passed to ValorDoCliente must match them exactly.
    for (int i = 0; i < d.fieldCount(); ++i)
        dados.insert(d.field(i).fieldName(), d.field(i).value());
    db::Dataset cadastro(QStringLiteral("qryCadastroDoCliente"));
    cadastro.setConnection(&ModuloDados->Geral);
    cadastro.setLockType(db::LockType::ReadOnly);
    cadastro.setSql(QStringLiteral("select NOMECAD, ESTADO from CADASTRO where NUMCAD = :CLIENTE"));
    cadastro.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    cadastro.open();
    dados.insert(QStringLiteral("NOMECAD"), ValorDaLinha(cadastro, "NOMECAD"));
    // a register without a delivery state delivers in its own state
    if (dados.value(QStringLiteral("ESTADOENT")).toString().trimmed().isEmpty())
        dados.insert(QStringLiteral("ESTADOENT"), ValorDaLinha(cadastro, "ESTADO"));
    return dados;
}

// Adds a check to a field behind whatever handler it already has, and keeps the combined handler
// in validacoes_ under the field's name. Does nothing when the table is closed or lacks the field.
// Can be called again after a lookup has replaced the handler, which is then wrapped anew.
void TEdicaoOrcamento::ValidarDepois(const char *nome, std::function<void(db::Field &)> validacao, TDBEdicaoPesquisa *pesquisa)
{
    db::Field *f = TabelaEdicao.isActive() ? TabelaEdicao.findField(QString::fromLatin1(nome)) : nullptr;
    if (!f)
        return;
    auto &minha = validacoes_[QString::fromLatin1(nome)];
    // If the field still carries the handler built here, there is nothing to do. Without this test
    // each call would wrap the previous one, and after three calls the check would run three times
    // per value.
    const auto atual = f->onValidate.handler();
    if (atual && atual == minha)
        return;
    // the lookup's own check of the value, then this one
    QPointer<TDBEdicaoPesquisa> controle = atual ? nullptr : pesquisa;
    // The earlier handler is captured by value before the new one takes its place. The lookup's
    // own check runs only where no handler existed, and the QPointer skips it once the control is
    // gone. If the first check throws, validacao is not reached.
    minha = db::Event<db::Field &>::make([atual, controle, validacao = std::move(validacao)](db::Field &campo) {
        if (atual)
            (*atual)(campo);
        else if (controle)
            controle->VerificarDado(campo);
        validacao(campo);
    });
    f->onValidate.set(minha);
}

// Marks the quote as released first, before the exits below, so the mark is set also when overdue
// customers are not managed. The overdue window opens only with the company parameter at S, a
// customer given and Verificar answering true.
void TEdicaoOrcamento::TabelaEdicaoCLIENTEValidate(db::Field &campo)
{
    TabelaEdicao.fieldByName(QStringLiteral("Liberado")).setValue(QStringLiteral("S"));
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    const db::Field *gerenciar = p.isActive() && !p.isEmpty() ? p.findField(QStringLiteral("GerenciarClientesEmAtraso")) : nullptr;
    if (!gerenciar || gerenciar->asString().trimmed() != u"S" || campo.isNull())
        return;
    // the window tells; it never refuses the customer
    if (!TConsultaClientesEmAtraso::Verificar(campo.asInteger()))
        return;
    TConsultaClientesEmAtraso atrasos(this);
    if (atrasos.Executar(campo.asInteger(), true)) {
        ui::runModal(&atrasos);
        // Kept in the form because the quote is not saved yet: AposGravarRegistro registers the
        // release and AposIncluir concludes it.
        LiberacaoDeAtraso.Guardar(atrasos.Liberacao);
    }
}

// Brings the register's data into the quote under two rules. Operation, fiscal code, seller and
// responsible party are filled only where the quote has none; notes, carrier and delivery address
// are overwritten, so changing the customer leaves nothing of the previous one in them.
void TEdicaoOrcamento::TabelaEdicaoCLIENTEChange()
{
    db::Dataset &t = TabelaEdicao;
    MostrarConvenio();
    const QVariantMap c = BuscarInfoDoCliente(t.fieldByName(QStringLiteral("CLIENTE")).value());
    // A text made only of spaces counts as empty, both on the quote and in the register.
    const auto vazio = [](const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    const QVariant operacao = ValorDoCliente(c, "Código da Operação");
    if (vazio(t.fieldByName(QStringLiteral("OPERACAO")).value()) && !vazio(operacao))
        PorTextoDoCliente(t.fieldByName(QStringLiteral("OPERACAO")), operacao);
    // replaced whatever the customer has, nothing included
    PorTextoDoCliente(t.fieldByName(QStringLiteral("OBSERVACAO")), ValorDoCliente(c, "ANOTACOES"));
    t.fieldByName(QStringLiteral("OBSERVACOES")).setValue(ValorDoCliente(c, "ObservaçãoPadrão"));
    t.fieldByName(QStringLiteral("Transportadora")).setValue(ValorDoCliente(c, "Transportadora"));
    for (const char *campo : {"ENDENT", "NUMENT", "COMPENT", "BAIRROENT", "ONIBUSENT"})
        PorTextoDoCliente(t.fieldByName(QString::fromLatin1(campo)), ValorDoCliente(c, campo));
    {
        // the register's postal code is the customer's own: not looked up again
        const TValorTemporario<bool> semConsulta(cepSemConsulta_, true);
        // With the flag set, TabelaEdicaoCEPENTValidate returns at once. Otherwise it would look
        // the code up and, as the street was filled just above, ask the user whether to replace
        // it.
        PorTextoDoCliente(t.fieldByName(QStringLiteral("CEPENT")), ValorDoCliente(c, "CEPENT"));
    }
    for (const char *campo : {"ESTADOENT", "CIDADEENT", "FONEENT"})
        PorTextoDoCliente(t.fieldByName(QString::fromLatin1(campo)), ValorDoCliente(c, campo));
    const QVariant codfis = ValorDoCliente(c, "Código Fiscal");
    if (vazio(t.fieldByName(QStringLiteral("CODFIS")).value()) && !vazio(codfis))
        PorTextoDoCliente(t.fieldByName(QStringLiteral("CODFIS")), codfis);
    // Comes after the operation, the delivery state and the fiscal code, so the fiscal context is
    // prepared with the new customer's values in place.
    PrepararContextoFiscal();
    // the customer's seller, only on a quote that has none yet
    const QVariant vendedor = ValorDoCliente(c, "Vendedor");
    // Besides being empty, the sellers' list must be at rest: a seller row the user is still
    // entering is not disturbed. A null or zero seller in the register adds nothing.
    if (qryVendedores.isActive() && qryVendedores.state() == db::DatasetState::Browse && qryVendedores.isEmpty() &&
        vendedor.toInt() > 0) {
        qryVendedores.append();
        qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(vendedor);
        qryVendedores.post();
    }
    const QVariant responsavel = ValorDoCliente(c, "RESPONSAVEL");
    if (t.fieldByName(QStringLiteral("RESPONSAVEL")).isNull() && responsavel.toInt() > 0)
        t.fieldByName(QStringLiteral("RESPONSAVEL")).setValue(responsavel);
    // Must follow the responsible party set just above, because the billing address is taken from
    // that person when there is one.
    AtualizarResponsavel(false);
}

// Number 12, name Saúde and discount 5 give "Convênio nº 12 - Saúde - Desconto: 5%" when there are
// no remarks; the final trim removes the space left after the percent sign.
QString TEdicaoOrcamento::TextoDoConvenio(const QString &numero, const QString &nome, const QString &desconto, const QString &observacoes)
{
    return (QString::fromUtf8("Convênio nº ") + numero + QStringLiteral(" - ") + nome.trimmed() + QStringLiteral(" - Desconto: ") + desconto +
            QStringLiteral("% ") + observacoes)
        .trimmed();
}

// Runs the agreement query again for the current customer and shows the result as a tooltip on
// three controls. Without a quote the parameter is null, which matches no row, so the text stays
// empty and the previous customer's tooltip is removed.
void TEdicaoOrcamento::MostrarConvenio()
{
    qryConvenio.close();
    qryConvenio.paramByName(QStringLiteral("CLIENTE"))
        .setValue(TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() ? TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value()
                                                                     : QVariant());
    qryConvenio.open();
    QString texto;
    if (!qryConvenio.isEmpty()) {
        // a new quote takes the agreement's discount; an opened one is left as saved
        if (TabelaEdicao.state() == db::DatasetState::Insert)
            RecalcularValorLcto();
        // The columns are read by position in the statement: number, name, remarks, discount. The
        // discount is column 3 but goes in before the remarks, so reordering the select would swap
        // the texts.
        texto = TextoDoConvenio(qryConvenio.field(0).asString(), qryConvenio.field(1).asString(), qryConvenio.field(3).displayText(),
                                qryConvenio.field(2).asString());
    }
    for (QWidget *w : {static_cast<QWidget *>(cbxCliente), static_cast<QWidget *>(edtCliente), static_cast<QWidget *>(edtDesconto)})
        w->setToolTip(texto);
}

// With somenteConsulta only the billing display is refreshed and the quote is not written.
// Otherwise the paying party's address is copied from the register, the customer standing in when
// no responsible party is given.
void TEdicaoOrcamento::AtualizarResponsavel(bool somenteConsulta)
{
    AtualizarCobranca();
    if (somenteConsulta || !TabelaEdicao.isActive() || TabelaEdicao.isEmpty())
        return;
    QVariant pessoa = TabelaEdicao.fieldByName(QStringLiteral("RESPONSAVEL")).value();
    if (pessoa.isNull())
        pessoa = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    const QVariantMap dados = BuscarInfoDoCliente(pessoa);
    // The fields accept values only in an editing state, so the row is put into edit unless a
    // change is already under way.
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    // Overwrites each billing column, also with null: a person missing from the register leaves
    // the whole billing address blank.
    for (const char *campo : kColunasDeCobranca)
        PorTextoDoCliente(TabelaEdicao.fieldByName(QString::fromLatin1(campo)), ValorDoCliente(dados, campo));
}

// Turns a typed postal code into street, district, state and city. Number and complement are not
// touched, since the lookup result used here does not bring them.
void TEdicaoOrcamento::TabelaEdicaoCEPENTValidate()
{
    if (cepSemConsulta_)
        return;
    const auto endereco = ConsultarCEP(TabelaEdicao.fieldByName(QStringLiteral("CEPENT")).asString());
    if (!endereco) {
        // a failed or empty lookup says nothing: the address is checked as it stands
        VerificarEnderecoConferido();
        return;
    }
    // Asked only when a street is already there, with the second button as the default. Any answer
    // other than yes keeps the whole address, while the typed postal code stays.
    if (!TextoDoCampoDoCliente(TabelaEdicao, "ENDENT").isEmpty() &&
        Perguntar(QString::fromUtf8("O endereço já está preenchido. Deseja substituí-lo pelo do CEP digitado?"), pbSimNao | pbSegundoBotaoPadrao) !=
            rpSim)
        return;
    for (const auto &[campo, valor] : {std::pair{"ENDENT", endereco->Logradouro}, std::pair{"BAIRROENT", endereco->Bairro},
                                       std::pair{"ESTADOENT", endereco->UF}, std::pair{"CIDADEENT", endereco->Cidade}})
        PorTextoDoCliente(TabelaEdicao.fieldByName(QString::fromLatin1(campo)), valor);
}

// The city list depends on the delivery state, which may have changed since the last visit, so the
// query is closed and opened with the current state before the box loads its list.
void TEdicaoOrcamento::edtCidadeentEnter()
{
    qryMunicipios.close();
    qryMunicipios.paramByName(QStringLiteral("ESTADO")).setValue(TextoDoCampoDoCliente(TabelaEdicao, "ESTADOENT"));
    qryMunicipios.open();
    edtCidadeent->CarregarLista();
}

// Only an exact N drops the region. A blank or any other text counts as a delivery and has the fee
// worked out again.
void TEdicaoOrcamento::qryORCAMENTREGARChange()
{
    if (!agregadosLigados_)
        return;
    if (TextoDoCampoDoCliente(qryORCAM, "ENTREGAR") == u"N")
        qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).clear();
    else
        qryORCAMREGIAOENTREGAChange();
}

// Chooses the delivery fee in steps: 0 when ENTREGAR is N, otherwise the standard FretePadrao,
// replaced by the region's price when its code is found. With a standard of 30 and a region at 45
// the fee is 45; with no region, or an unknown code, it stays 30.
void TEdicaoOrcamento::qryORCAMREGIAOENTREGAChange()
{
    if (!agregadosLigados_)
        return;
    double taxa = 0;
    if (TextoDoCampoDoCliente(qryORCAM, "ENTREGAR") != u"N") {
        db::Dataset parametros(QStringLiteral("qryParamPI"));
        parametros.setConnection(&ModuloDados->EmpresaAdm);
        parametros.setLockType(db::LockType::ReadOnly);
        // NOLOCK reads without waiting for other sessions' locks, so a parameter being changed
        // elsewhere does not hold up the form.
        parametros.setSql(QStringLiteral("select * from parampi(NOLOCK)"));
        parametros.open();
        taxa = ValorDaLinha(parametros, "FretePadrao").toDouble();
        parametros.close();
        const QVariant regiao = qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).value();
        if (!qryRegiaoEntrega.isActive())
            qryRegiaoEntrega.open();
        // the code exactly as stored, case included
        if (!regiao.isNull())
            for (qryRegiaoEntrega.first(); !qryRegiaoEntrega.eof(); qryRegiaoEntrega.next())
                if (qryRegiaoEntrega.fieldByName(QStringLiteral("CODREGIAO")).asString() == regiao.toString()) {
                    // A region found in the list wins even when its price is below the standard
                    // fee.
                    taxa = qryRegiaoEntrega.fieldByName(QStringLiteral("PRECOFRETE")).asFloat();
                    break;
                }
    }
    // The fee goes into TXINSTALA only; qryORCAMTXINSTALAChange is what carries it on to FRETE.
    qryORCAM.fieldByName(QStringLiteral("TXINSTALA")).setValue(taxa);
}

// Last step from region to fee to freight. Like the two handlers before it, it does nothing while
// agregadosLigados_ is off, so values set during that time do not alter the freight through here.
void TEdicaoOrcamento::qryORCAMTXINSTALAChange()
{
    if (!agregadosLigados_)
        return;
    // the freight's own reaction recomputes the amount and the instalments
    DefinirValor(QStringLiteral("FRETE"), qryORCAM.fieldByName(QStringLiteral("TXINSTALA")).value());
}

void TEdicaoOrcamento::qryORCAMFonteChange()
{
    AtualizarTelaFinanceira();
}
