// The delivery side of the quote: the delivery address from the customer's register and its
// completeness check, the conference and installation boxes of the follow-up row, and the
// paying party's credits from earlier quotes.
#include "sales/EdicaoOrcamento.h"
#include "sales/ConstrucaoDaTela.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <string_view>

using namespace sales;

namespace {

// Gives the field's trimmed text, or an empty string when the dataset is closed, has no row or
// lacks the column, so callers can compare with "S" without checks of their own. An empty dataset
// is still read while it is editing, because a first row being typed in has values before it is
// counted as a row.
QString TextoDe(db::Dataset &d, const char *campo)
{
    db::Field *f = d.isActive() && !(d.isEmpty() && !d.isEditing()) ? d.findField(QString::fromUtf8(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// The credits of a registration with a balance left: the write-offs of its receivable documents
// and its credit documents not yet consumed; the balance is the credit less the instalments and
// the quotes that used it.
const char *const kCreditosAnteriores =
    "select c.id_ba, c.NUMINT as Interno, c.Valor, c.Data, s.Saldo, c.Historico from (\n"
    "  select ba.id_ba, ba.NUMINT, ba.Valor, ba.Data, d.HISTORICO as Historico from docrecba ba\n"
    "  inner join DOCREC d on d.NUMINT = ba.NUMINT\n"
    "  where d.CLIENTE = :NUMCAD and coalesce(d.SITADT, 'N') not in ('B', 'D')\n"
    "  union all\n"
    "  select d.NUMINT as id_ba, d.NUMINT, d.VALOR - coalesce((select sum(b.Valor) from docrecba b where b.NUMINT = d.NUMINT), 0) as Valor,\n"
    "  d.DATAVENC as Data, d.HISTORICO as Historico from DOCREC d\n"
    "  where d.CLIENTE = :NUMCAD2 and d.Tipo = 'Credito' and coalesce(d.SITPGTO, '') <> 'P' and coalesce(d.SITADT, 'N') not in ('B', 'D')\n"
    "  and d.VALOR - coalesce((select sum(b.Valor) from docrecba b where b.NUMINT = d.NUMINT), 0) > 0\n"
    ") c inner join (\n"
    "  select d.NUMINT, d.VALOR - coalesce((select sum(v.VALOR) from DOCRECVC v where v.NUMADT = d.NUMINT), 0)\n"
    "  - coalesce((select sum(o.ValorCredito) from Orçamento o where o.NumintCredito = d.NUMINT), 0) as Saldo\n"
    "  from DOCREC d where d.Tipo = 'Credito'\n"
    ") s on s.NUMINT = c.NUMINT\n"
    "where s.Saldo > 0\n"
    "order by c.Data";

} // namespace

// linha is taken by reference and moves on with each finished row, so the caller can go on adding
// below. A label is placed at linha without advancing it; the field beside it does the increment,
// and swapping the two would put them on different rows.
void TEdicaoOrcamento::ConstruirComplemento(QGridLayout *c, int &linha)
{
    // the delivery region by its code or its description, and its fee, the program's alone
    NovoRotulo(this, c, QStringLiteral("Região de entrega"), linha, 0);
    auto *regiao = new QHBoxLayout;
    edtRegiaoEntrega = new TDBEdicao(this, QStringLiteral("edtRegiaoEntrega"), &dtsORCAM, QStringLiteral("REGIAOENTREGA"));
    edtRegiaoEntrega->setMaximumWidth(90);
    regiao->addWidget(edtRegiaoEntrega);
    cbxLocalOrigem = new TDBEdicaoPesquisa(this);
    cbxLocalOrigem->setObjectName(QStringLiteral("cbxLocalOrigem"));
    cbxLocalOrigem->DefinirDataSource(&dtsORCAM);
    cbxLocalOrigem->DefinirDataField(QStringLiteral("REGIAOENTREGA"));
    edtRegiaoEntrega->DefinirLinkCombo(cbxLocalOrigem);
    regiao->addWidget(cbxLocalOrigem, 1);
    c->addLayout(regiao, linha++, 1);
    NovoRotulo(this, c, QString::fromUtf8("Taxa de instalação"), linha, 0);
    edtTaxaInstalacao = new TDBEdicao(this, QStringLiteral("edtTaxaInstalacao"), &dtsORCAM, QStringLiteral("TXINSTALA"));
    // The fee is shown but cannot be typed here; a change of TXINSTALA from code still reaches its
    // reaction, which is wired in LigarCamposDoAcompanhamento.
    edtTaxaInstalacao->setReadOnly(true);
    c->addWidget(edtTaxaInstalacao, linha++, 1);
    // Each box stores "S" or "N" in its column and fills both grid columns of one row. The pointer
    // goes in by reference because the member itself has to be set before the connects below use
    // it.
    auto caixa = [&](TDBCaixaMarcacao *&x, const char *nome, const char *texto, const char *campo) {
        c->addWidget(NovaCaixa(this, x, nome, QString::fromUtf8(texto), &dtsORCAM, QString::fromUtf8(campo), "S", "N"), linha++, 0, 1, 2);
    };
    caixa(cbxEntregar, "cbxEntregar", "Entregar produtos", "ENTREGAR");
    caixa(cbxEnderecoConferido, "cbxEnderecoConferido", "Endereços conferidos", "CONF_ENDE");
    caixa(cbxMedidasConfirmadas, "cbxMedidasConfirmadas", "Medidas confirmadas", "CONFMED");
    // a tick the check refused is taken back from the box too
    for (auto [box, campo] : {std::pair{cbxEnderecoConferido, "CONF_ENDE"}, std::pair{cbxMedidasConfirmadas, "CONFMED"}})
        connect(box, &QCheckBox::clicked, this, [this, box, campo] {
            // The stored value decides, not the box: when the validator throws, the field does not
            // become "S" while the box is already ticked. The blocker keeps setChecked(false) from
            // sending signals that would be taken as another change by the user.
            if (box->isChecked() && TextoDe(qryORCAM, campo) != u"S") {
                const QSignalBlocker bloqueio(box);
                box->setChecked(false);
            }
        });
    caixa(cbxCroqui, "cbxCroqui", "Levar croquis", "CROQUI");
    caixa(cbxClienteResponsavel, "cbxClienteResponsavel", "Cliente se responsabiliza pelas medidas", "CLRESPONS");
    caixa(cbxInstalar, "cbxInstalar", "Instalar produtos", "ComInstalação");
    connect(cbxInstalar, &QCheckBox::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::cbxInstalarClick"), [this] { cbxInstalarClick(); }));
    lblInstalador = NovoRotulo(this, c, QStringLiteral("Instalador"), linha, 0);
    lblInstalador->setObjectName(QStringLiteral("lblInstalador"));
    auto *instalador = new QHBoxLayout;
    edtInstalador = new TDBEdicao(this, QStringLiteral("edtInstalador"), &dtsORCAM, QStringLiteral("Instalador"));
    edtInstalador->setMaximumWidth(90);
    instalador->addWidget(edtInstalador);
    qryInstalador.setConnection(&ModuloDados->Geral);
    // The list is only prepared here. It is opened by AtualizarInstalador the first time the
    // installer has to be shown, so quotes without installation do not pay for the query.
    qryInstalador.setLockType(db::LockType::ReadOnly);
    qryInstalador.setSql(QStringLiteral("select cadastro.NOMECAD, cadastro.NUMCAD from CADASTRO cadastro inner join CLASSCAD classcad "
                                        "on classcad.NUMCAD = cadastro.NUMCAD where classcad.CLASSE in ('Instalador', 'Eletricista') "
                                        "order by cadastro.NOMECAD"));
    AdicionarComponente(qryInstalador);
    cbxInstalador = new TDBEdicaoPesquisa(this);
    cbxInstalador->setObjectName(QStringLiteral("cbxInstalador"));
    cbxInstalador->DefinirDataSource(&dtsORCAM);
    cbxInstalador->DefinirDataField(QStringLiteral("Instalador"));
    cbxInstalador->LookupField = QStringLiteral("NUMCAD");
    cbxInstalador->Selected = {QStringLiteral("NOMECAD\t50\tNome"), QStringLiteral("NUMCAD\t9\tNúmero")};
    cbxInstalador->DefinirLookupTable(&qryInstalador);
    cbxInstalador->CanBeBlank = true;
    edtInstalador->DefinirLinkCombo(cbxInstalador);
    instalador->addWidget(cbxInstalador, 1);
    c->addLayout(instalador, linha++, 1);
    // Starts hidden, as no quote has been read yet; the afterOpen handler below shows the controls
    // if the row opened has installation marked.
    AtualizarInstalador(false);
    // the source of information shows only where the installation's screen shows it
    lblFonte = NovoRotulo(this, c, QString::fromUtf8("Fonte de Informação"), linha, 0);
    lblFonte->setObjectName(QStringLiteral("lblFonte"));
    auto *fonte = new QHBoxLayout;
    edtFonte = new TDBEdicao(this, QStringLiteral("edtFonte"), &dtsORCAM, QStringLiteral("Fonte"));
    edtFonte->setMaximumWidth(90);
    fonte->addWidget(edtFonte);
    cbxFonte = new TDBEdicaoPesquisa(this);
    cbxFonte->setObjectName(QStringLiteral("cbxFonte"));
    cbxFonte->DefinirDataSource(&dtsORCAM);
    cbxFonte->DefinirDataField(QStringLiteral("Fonte"));
    edtFonte->DefinirLinkCombo(cbxFonte);
    fonte->addWidget(cbxFonte, 1);
    c->addLayout(fonte, linha++, 1);
    for (QWidget *w : {static_cast<QWidget *>(lblFonte), static_cast<QWidget *>(edtFonte), static_cast<QWidget *>(cbxFonte)})
        w->hide();
    // the follow-up row's fields are new after each opening: their checks go on them again
    qryORCAM.afterOpen.chain([this](db::Dataset &d) {
        // The flag holds the wiring back on openings that come before the screen has linked its
        // aggregates; the installer's visibility is refreshed on every opening regardless.
        if (agregadosLigados_)
            LigarCamposDoAcompanhamento();
        AtualizarInstalador(TextoDe(d, "ComInstalação") == u"S");
    });
}

// Attaches the checks and reactions to the fields of the quote and of its follow-up row. Each half
// looks at its own dataset, so one may be closed while the other is wired. It runs again after the
// follow-up row reopens, so whatever is added here must bear being attached more than once.
void TEdicaoOrcamento::LigarCamposDoAcompanhamento()
{
    if (TabelaEdicao.isActive()) {
        // Address fields repeat the completeness check, so blanking the district after "Endereços
        // conferidos" was ticked is caught as well, not just the tick itself. CEPENT is not in
        // this list because it has a handler of its own.
        for (const char *campo : {"ENDENT", "BAIRROENT", "CIDADEENT", "NUMENT", "ESTADOENT"})
            ValidarDepois(campo, [this](db::Field &) { VerificarEnderecoConferido(); }, campo == std::string_view("CIDADEENT") ? edtCidadeent : nullptr);
        ValidarDepois("CLIENTE", [this](db::Field &campo) { TabelaEdicaoCLIENTEValidate(campo); }, cbxCliente);
        ValidarDepois("CEPENT", [this](db::Field &) { TabelaEdicaoCEPENTValidate(); });
    }
    if (!qryORCAM.isActive())
        return;
    // The table pairs a column with a member function, and a column the dataset lacks is passed
    // over. These are onChange reactions, which follow a value already accepted; the two ticks
    // below use onValidate, where an exception can still refuse the value.
    for (const auto &[campo, reacao] : {std::pair{"ENTREGAR", &TEdicaoOrcamento::qryORCAMENTREGARChange},
                                        std::pair{"REGIAOENTREGA", &TEdicaoOrcamento::qryORCAMREGIAOENTREGAChange},
                                        std::pair{"TXINSTALA", &TEdicaoOrcamento::qryORCAMTXINSTALAChange},
                                        std::pair{"Fonte", &TEdicaoOrcamento::qryORCAMFonteChange}})
        if (db::Field *f = qryORCAM.findField(QString::fromLatin1(campo)))
            f->onChange.set([this, reacao](db::Field &) { (this->*reacao)(); });
    if (db::Field *f = qryORCAM.findField(QStringLiteral("CONF_ENDE")))
        f->onValidate.set([this](db::Field &) { VerificarEnderecoConferido(); });
    if (db::Field *f = qryORCAM.findField(QStringLiteral("CONFMED")))
        f->onValidate.set([this](db::Field &campo) {
            // Only setting the tick asks for the measures; taking it off must go through even when
            // measures are missing.
            if (campo.asString().trimmed() == u"S")
                ConferirMedidas();
        });
}

void TEdicaoOrcamento::AtualizarInstalador(bool instalar)
{
    // The null tests let this run while the screen is only partly built.
    for (QWidget *w : {static_cast<QWidget *>(lblInstalador), static_cast<QWidget *>(edtInstalador), static_cast<QWidget *>(cbxInstalador)})
        if (w)
            w->setVisible(instalar);
    // The query is opened once, at the first showing, and the combo is loaded right after it
    // because its list is read from the open dataset. Later calls with true only change
    // visibility.
    if (instalar && qryInstalador.isActive() == false) {
        qryInstalador.open();
        cbxInstalador->Loaded();
        cbxInstalador->CarregarLista();
    }
}

void TEdicaoOrcamento::cbxInstalarClick()
{
    const bool instalar = cbxInstalar->isChecked();
    AtualizarInstalador(instalar);
    // a row being inserted keeps the installer typed into it
    if (!instalar && qryORCAM.state() == db::DatasetState::Edit)
        if (db::Field *f = qryORCAM.findField(QStringLiteral("Instalador")); f && !f->isNull())
            f->clear();
}

void TEdicaoOrcamento::VerificarEnderecoConferido()
{
    // An incomplete address matters only when the quote is both marked as checked and to be
    // delivered. With ENTREGAR at "N" the tick is accepted whatever the address holds.
    if (TextoDe(qryORCAM, "CONF_ENDE") == u"S" && TextoDe(qryORCAM, "ENTREGAR") == u"S")
        ConferirEnderecoDeEntrega();
}

// Requires street, number, district, postal code, city and state, where text made only of spaces
// counts as missing. Complement and reference are copied from the register elsewhere but are not
// demanded here.
void TEdicaoOrcamento::ConferirEnderecoDeEntrega()
{
    bool completo = true;
    for (const char *campo : {"ENDENT", "NUMENT", "BAIRROENT", "CEPENT", "CIDADEENT", "ESTADOENT"})
        completo = completo && !TextoDe(TabelaEdicao, campo).isEmpty();
    if (completo)
        return;
    // In maintenance, or once the quote is approved, the user is warned and the value stands.
    // Otherwise the exception below is what refuses it: with NUMENT blank on a quote not yet
    // approved, the tick does not hold; in maintenance the same tick stays, after the message.
    if (etapa_ == u"Manutenção" || TextoDe(TabelaEdicao, "SITORC") == SituacaoAprovado) {
        MensagemAdvertencia(QStringLiteral("O endereço de entrega está incompleto, favor verificar!"));
        return;
    }
    throw EErro(QStringLiteral("O endereço de entrega está incompleto"));
}

// Checks the measures of the item on which qryItens is standing. The query lists the product's
// characteristics that have an error-type validation and belong to the quote, and each name is
// then looked up as a column of the item. No item, or an item without a product, passes without a
// check.
void TEdicaoOrcamento::ConferirMedidas()
{
    if (!qryItens.isActive() || qryItens.isEmpty())
        return;
    const QVariant produto = qryItens.fieldByName(QStringLiteral("NUMREF")).value();
    if (produto.isNull())
        return;
    db::Dataset medidas(QStringLiteral("qryCaractRef"));
    medidas.setConnection(&ModuloDados->Empresa);
    medidas.setLockType(db::LockType::ReadOnly);
    medidas.setSql(QString::fromUtf8("select R.NUMREF, C.Nome from [Características] C inner join CaracGrupo CG on "
                                     "C.[idCaracterísticas] = CG.[idCaracterísticas] inner join REF R on CG.Grupo = R.TIPREF "
                                     "where R.NUMREF = :NUMREF and C.[Validação] is not null and C.[TipoErroValidação] = 'E' "
                                     "and C.[Orçamento] is not null and C.idTabela is null order by C.Ordem"));
    medidas.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    medidas.open();
    for (; !medidas.eof(); medidas.next()) {
        // Column 1 is C.Nome, counting from zero, so the order of the select list matters. A
        // characteristic with no matching column is skipped, and only null counts as not given: a
        // zero passes. The first missing one by C.Ordem stops the loop, so if two are null the
        // message names just the earlier.
        const QString nome = medidas.field(1).asString().trimmed();
        if (db::Field *f = qryItens.findField(nome); f && f->isNull())
            throw EErro(QStringLiteral("A medida '%1' não foi informada").arg(nome));
    }
}

void TEdicaoOrcamento::lblBuscarEnderecoClick()
{
    const QVariant numero = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value() : QVariant();
    const QVariantMap cliente = BuscarInfoDoCliente(numero);
    // The register is tested before the question, so the user is never asked to replace a filled
    // address with an empty one. A closed table gives a null customer number, which is still
    // handed to the search.
    if (cliente.value(QStringLiteral("ENDENT")).toString().trimmed().isEmpty())
        throw EErro(QStringLiteral("O endereço de entrega ainda não foi preenchido no cadastro do cliente"));
    // The question appears only when there is an address to lose, and its default is the second
    // button. Any answer but yes leaves by exception, before anything is written.
    if (!TextoDe(TabelaEdicao, "ENDENT").isEmpty() &&
        Perguntar(QStringLiteral("O endereço de entrega que já está preenchido para este orçamento será substituído. Deseja continuar?"),
                  pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        throw EAbort();
    CopiarEnderecoDeEntregaDoCliente(cliente);
}

void TEdicaoOrcamento::CopiarEnderecoDeEntregaDoCliente(const QVariantMap &cliente)
{
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    // A key missing from the map yields an empty QVariant, which is written all the same, so
    // complement or reference left from the former address do not stay mixed with the new one.
    // Columns the table lacks are skipped.
    for (const char *campo : {"ENDENT", "NUMENT", "COMPENT", "BAIRROENT", "CIDADEENT", "ESTADOENT", "CEPENT", "REFENT", "ONIBUSENT"})
        if (db::Field *f = TabelaEdicao.findField(QString::fromLatin1(campo))) {
            // the register's postal code is not looked up again
            const TValorTemporario<bool> semConsulta(cepSemConsulta_, std::string_view(campo) == "CEPENT");
            f->setValue(cliente.value(QString::fromLatin1(campo)));
        }
    // the address came from the register: nothing to write back into it
    chkSalvarEndereco->setChecked(false);
    chkSalvarEnderecoEntrega->setChecked(false);
}

void TEdicaoOrcamento::AtualizarCreditosAnteriores()
{
    QVariant pessoa;
    if (TabelaEdicao.isActive() && !TabelaEdicao.isEmpty()) {
        // The paying party comes first and the customer stands in when none is set. With no row at
        // all the person stays null; a comparison with null matches nothing in SQL, so the list
        // opens empty instead of keeping the former customer's credits.
        pessoa = TabelaEdicao.fieldByName(QStringLiteral("RESPONSAVEL")).value();
        if (pessoa.isNull())
            pessoa = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    }
    qryCreditosAnteriores.close();
    qryCreditosAnteriores.setConnection(&ModuloDados->Empresa);
    qryCreditosAnteriores.setLockType(db::LockType::ReadOnly);
    qryCreditosAnteriores.setSql(QString::fromUtf8(kCreditosAnteriores));
    // The same person goes into both halves of the union, hence two parameters. As an example of
    // the balance, a credit of 1000 with 300 taken by instalments and 200 by quotes shows Saldo
    // 500; once 1000 is used up, the row leaves the list.
    qryCreditosAnteriores.paramByName(QStringLiteral("NUMCAD")).setValue(pessoa);
    qryCreditosAnteriores.paramByName(QStringLiteral("NUMCAD2")).setValue(pessoa);
    qryCreditosAnteriores.open();
    // The format is applied after each opening because it belongs to the fields, which the opening
    // creates anew.
    for (const char *campo : {"Valor", "Saldo"})
        if (db::Field *f = qryCreditosAnteriores.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
}
