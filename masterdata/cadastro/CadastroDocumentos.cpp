/*
 * Keeps the number, address and city fields of a registration row in step while the operator
 * types, and fills them by company number or postal code. The constructor prepares the queries,
 * picks the city list and binds the controls; the two AfterOpen methods attach the field handlers,
 * which refuse a value by throwing EErro or write and clear neighbouring fields. Because such
 * writes can set off further handlers, order matters: state before city, and the company's own CEP
 * with its handler detached. temMunicipios_ decides whether the city checks are attached. The
 * radio buttons carry the kind of person, set from the stored number when the table opens.
 */
#include "masterdata/cadastro/CadastroDocumentos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Documentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Param.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/WidgetEvents.h"

namespace {

// The CNPJ mask has 2+3+3+4+2 = 14 places and the CPF mask 3+3+3+2 = 11. The length tests further
// down count the number without its punctuation; a CPF stored with its two dots and dash would
// also measure 14 and pass for a company's.
const QString kMascaraDoCNPJ = QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_");
const QString kMascaraDoCPF = QStringLiteral("aaa.aaa.aaa-aa;0;_");
const QString kEstadoEstrangeiro = QStringLiteral("EX");
const QString kPaisDoDocumento = QStringLiteral("BRASIL");
constexpr int kPerguntaDosDocumentos = pbSimNao | pbSegundoBotaoPadrao;

void editarDocumento(db::Dataset &d)
{
    if (d.isActive() && !d.isEditing())
        d.edit();
}

// Gives the same empty string for a closed dataset, an absent column and a blank value. Callers
// may thus ask at any moment, but cannot tell these cases apart.
QString textoDoDocumento(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.isActive() ? d.findField(campo) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

bool perguntarSobreDocumento(const QString &texto)
{
    return Perguntar(texto, kPerguntaDosDocumentos) == rpSim;
}

// Detaches a field's change handler for one copy and puts it back however the copy ends.
class SemAoAlterarDocumento {
public:
    // The initialiser list copies the handler before the body clears it; the other way round there
    // would be nothing left to restore.
    explicit SemAoAlterarDocumento(db::Field &campo) : campo_(campo), handler_(campo.onChange.handler()) { campo_.onChange.clear(); }
    ~SemAoAlterarDocumento() { campo_.onChange.set(handler_); }
    SemAoAlterarDocumento(const SemAoAlterarDocumento &) = delete;
    SemAoAlterarDocumento &operator=(const SemAoAlterarDocumento &) = delete;

private:
    db::Field &campo_;
    db::Event<db::Field &>::Handler handler_;
};

void configurarConsultaDeDocumento(db::Dataset &d, db::Connection &conexao, const QString &sql)
{
    d.setConnection(&conexao);
    d.setSql(sql);
    d.setLockType(db::LockType::ReadOnly);
}

}

// The window and both datasets are held by reference and must outlive this object. The steps
// depend on their order: the queries get connection and SQL, AtualizarTemMunicipios opens one of
// them, and its answer selects the city list.
TCadastroDocumentos::TCadastroDocumentos(TEdicaoBase &janela, db::Dataset &tabelaEdicao, db::Dataset &cliente,
                                         const TControles &controles, QObject *dono)
    : QObject(dono ? dono : &janela), janela_(janela), TabelaEdicao(tabelaEdicao), qryCliente(cliente), c_(controles)
{
    setObjectName(QStringLiteral("CadastroDocumentos"));
    // The two look-ups of numbers outside this system run on the operator's own connection.
    configurarConsultaDeDocumento(ConsultaCNPJ, ModuloDados->Empresa, QStringLiteral("select * from dbo.FBuscaCNPJ( :CNPJ )"));
    ConsultaCNPJ.setCommandTimeout(60);
    ConsultaCNPJ.paramByName(QStringLiteral("CNPJ")).setType(db::FieldType::String);
    configurarConsultaDeDocumento(ConsultaCEP, ModuloDados->Empresa, QStringLiteral("select * from dbo.FConsulta_CEP( :CEP )"));
    ConsultaCEP.setCommandTimeout(60);
    ConsultaCEP.paramByName(QStringLiteral("CEP")).setType(db::FieldType::String);
    configurarConsultaDeDocumento(Municipios, ModuloDados->EmpresaAdm,
               QStringLiteral("select * from Municípios where cidade = :Cidade and UF = :UF"));
    Municipios.paramByName(QStringLiteral("Cidade")).setType(db::FieldType::String);
    Municipios.paramByName(QStringLiteral("UF")).setType(db::FieldType::String);
    configurarConsultaDeDocumento(qryMunicipios, ModuloDados->Empresa, QStringLiteral("select * from Municípios"));
    configurarConsultaDeDocumento(qryBuscarMunicipio, ModuloDados->Empresa,
               QStringLiteral("select Cidade from Municípios where UF = :ESTADO order by Cidade"));
    qryBuscarMunicipio.paramByName(QStringLiteral("ESTADO")).setType(db::FieldType::String);
    configurarConsultaDeDocumento(qryCidade, ModuloDados->Empresa,
               QStringLiteral("select distinct Cidade from CADASTRO where Cidade is not null order by Cidade"));
    for (db::Dataset *d : {&ConsultaCNPJ, &ConsultaCEP, &Municipios, &qryMunicipios, &qryBuscarMunicipio, &qryCidade})
        janela_.AdicionarComponente(*d);

    // Must run before the loop below, which reads temMunicipios_; its initial value is false and
    // would give each box the fallback list of cities already used in CADASTRO.
    AtualizarTemMunicipios();
    qryCidade.open();
    for (TDBEdicaoPesquisa *cidade : {c_.edtCidade.data(), c_.edtCidadeent.data(), c_.edtCidadecob.data()})
        if (cidade) {
            // The choice is made once. temMunicipios_ may change when the table opens later, but
            // the boxes keep this dataset, which is why ReabrirCidadesDoEstado compares
            // LookupTable() before it reloads a box. qryBuscarMunicipio is still closed here, as
            // it needs a state; entering a city box opens it.
            cidade->DefinirLookupTable(temMunicipios_ ? &qryBuscarMunicipio : &qryCidade);
            cidade->LookupField = QStringLiteral("Cidade");
        }
    if (c_.edtCidadeCNH) {
        c_.edtCidadeCNH->DefinirLookupTable(&qryCidade);
        c_.edtCidadeCNH->LookupField = QStringLiteral("Cidade");
    }

    // Handlers stored in the controls may be called after this object is gone; the QPointer then
    // reads null and the call is dropped. The connect() calls need no such test, because Qt
    // removes them with their context object.
    const QPointer<TCadastroDocumentos> eu = this;
    for (QRadioButton *botao : {c_.rbtCNPJ.data(), c_.rbtCPF.data()})
        if (botao)
            connect(botao, &QRadioButton::clicked, this, [this] { AjustarComponente(); });
    if (c_.rbtCNPJ)
        ui::events(c_.rbtCNPJ).onEnter.chain([eu](QWidget *) {
            if (eu)
                eu->rbtCNPJEnter();
        });
    for (QCheckBox *caixa : {c_.chkProdutorRuralCadastro.data(), c_.chkAssociacaoEsportiva.data()})
        if (caixa)
            connect(caixa, &QCheckBox::clicked, this, [this] { chkProdutorRuralCadastroClick(); });
    auto aoEntrar = [eu](TDBEdicaoPesquisa *controle, void (TCadastroDocumentos::*metodo)()) {
        if (controle)
            ui::events(controle).onEnter.chain([eu, metodo](QWidget *) {
                if (eu)
                    (eu.data()->*metodo)();
            });
    };
    aoEntrar(c_.edtCidade, &TCadastroDocumentos::edtCidadeEnter);
    aoEntrar(c_.edtCidadeent, &TCadastroDocumentos::edtCidadeentEnter);
    aoEntrar(c_.edtCidadecob, &TCadastroDocumentos::edtCidadecobEnter);
    for (TDBEdicaoPesquisa *cidade : {c_.edtCidade.data(), c_.edtCidadeent.data(), c_.edtCidadecob.data(), c_.edtCidadeCNH.data()})
        if (cidade)
            cidade->OnNotInList.set([eu](QObject *controle, const QString &texto, bool &aceitar) {
                if (eu)
                    eu->edtCidadeNotInList(controle, texto, aceitar);
            });
    if (c_.edtPais)
        c_.edtPais->OnNotInList.set([eu](QObject *, const QString &texto, bool &aceitar) {
            if (eu)
                eu->edtPaisNotInList(texto, aceitar);
        });
}

TCadastroDocumentos::~TCadastroDocumentos() = default;

void TCadastroDocumentos::AtualizarTemMunicipios()
{
    qryMunicipios.close();
    qryMunicipios.open();
    temMunicipios_ = !qryMunicipios.isEmpty();
}

// --- person kind and layout

bool TCadastroDocumentos::CPFEscolhido() const
{
    return c_.rbtCPF && c_.rbtCPF->isChecked();
}

bool TCadastroDocumentos::ProdutorRural() const
{
    return c_.chkProdutorRuralCadastro && c_.chkProdutorRuralCadastro->isChecked();
}

bool TCadastroDocumentos::EstrangeiroNoEstado() const
{
    return textoDoDocumento(TabelaEdicao, QStringLiteral("ESTADO")).compare(kEstadoEstrangeiro, Qt::CaseInsensitive) == 0;
}

// The order of the tests decides. With ESTADO "EX" the foreign label wins even if CPF is ticked;
// with "SP" and CPF ticked the label is RG, unless Produtor Rural is ticked too, when it falls
// through to the state registration like a company.
QString TCadastroDocumentos::RotuloDaInscricao() const
{
    if (EstrangeiroNoEstado())
        return QStringLiteral("Identificação do estrangeiro");
    if (CPFEscolhido() && !ProdutorRural())
        return QStringLiteral("RG");
    return QStringLiteral("Inscrição estadual");
}

void TCadastroDocumentos::FormCreate()
{
    // setChecked does not emit clicked, so AjustarComponente is not reached from here and the
    // layout has to be applied by an explicit call.
    if (c_.rbtCNPJ)
        c_.rbtCNPJ->setChecked(true);
    AplicarLayout();
}

void TCadastroDocumentos::AtualizarControles()
{
    AplicarLayout();
}

void TCadastroDocumentos::AjustarComponente()
{
    if (TabelaEdicao.isActive())
        AplicarLayout();
}

void TCadastroDocumentos::AplicarLayout()
{
    const bool cpf = CPFEscolhido();
    // The mask lives in the field, so it can be set only while the table is open; the labels below
    // are refreshed either way.
    if (db::Field *f = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("CGCCPF")) : nullptr) {
        const QString mascara = cpf ? kMascaraDoCPF : kMascaraDoCNPJ;
        if (f->editMask() != mascara) {
            f->setEditMask(mascara);
            // the box takes the new mask now, unless the operator is typing into it
            if (c_.edtCGCCPF && !c_.edtCGCCPF->Link()->isModified())
                c_.edtCGCCPF->Link()->reset();
        }
    }
    if (c_.lblINSCEST)
        c_.lblINSCEST->setText(RotuloDaInscricao());
    if (c_.lblDATNASC)
        c_.lblDATNASC->setText(cpf && !ProdutorRural() ? QStringLiteral("Data de nascimento") : QStringLiteral("Data de fundação"));
}

void TCadastroDocumentos::chkProdutorRuralCadastroClick()
{
    // "Associação Esportiva" shares the handler; only "Produtor Rural" decides
    if (ProdutorRural()) {
        if (c_.lblINSCEST)
            c_.lblINSCEST->setText(QStringLiteral("Inscrição estadual"));
        if (c_.lblDATNASC)
            c_.lblDATNASC->setText(QStringLiteral("Data de fundação"));
    } else if (CPFEscolhido()) {
        if (c_.lblINSCEST)
            c_.lblINSCEST->setText(QStringLiteral("RG"));
        if (c_.lblDATNASC)
            c_.lblDATNASC->setText(QStringLiteral("Data de nascimento"));
    }
}

void TCadastroDocumentos::rbtCNPJEnter()
{
    // ClickFocus takes the CPF button out of the Tab order, so from here on Tab goes past it while
    // the mouse can still choose it.
    if (c_.rbtCPF)
        c_.rbtCPF->setFocusPolicy(Qt::ClickFocus);
}

// --- opening the master and the client row

void TCadastroDocumentos::TabelaEdicaoAfterOpen()
{
    // A city table filled since the window opened switches the city checks on.
    AtualizarTemMunicipios();
    const QPointer<TCadastroDocumentos> eu = this;
    // set replaces the handler, so opening the table again does not stack a second call on the
    // same field. Columns absent from the table are skipped by the findField tests.
    auto ligar = [&](db::Event<db::Field &> &evento, void (TCadastroDocumentos::*metodo)(db::Field &)) {
        evento.set([eu, metodo](db::Field &f) {
            if (eu)
                (eu.data()->*metodo)(f);
        });
    };
    if (db::Field *f = TabelaEdicao.findField(QStringLiteral("CGCCPF"))) {
        ligar(f->onValidate, &TCadastroDocumentos::TabelaEdicaoCGCCPFValidate);
        ligar(f->onChange, &TCadastroDocumentos::TabelaEdicaoCGCCPFChange);
    }
    if (db::Field *f = TabelaEdicao.findField(QStringLiteral("CEP")))
        ligar(f->onChange, &TCadastroDocumentos::TabelaEdicaoCEPChange);
    if (db::Field *f = TabelaEdicao.findField(QStringLiteral("INSCEST")))
        ligar(f->onValidate, &TCadastroDocumentos::TabelaEdicaoINSCESTValidate);
    // ESTADO shares the check of INSCEST, because a registration is judged together with its
    // state. Its change handler, which clears the city, is attached only when there is a city
    // table to choose the new city from.
    if (db::Field *f = TabelaEdicao.findField(QStringLiteral("ESTADO"))) {
        ligar(f->onValidate, &TCadastroDocumentos::TabelaEdicaoINSCESTValidate);
        if (temMunicipios_)
            ligar(f->onChange, &TCadastroDocumentos::TabelaEdicaoESTADOChange);
    }
    if (db::Field *f = TabelaEdicao.findField(QStringLiteral("CIDADE")); f && temMunicipios_)
        ligar(f->onValidate, &TCadastroDocumentos::TabelaEdicaoCIDADEValidate);

    // The kind follows the number: a valid CPF is a person, anything else a company.
    const QString numero = textoDoDocumento(TabelaEdicao, QStringLiteral("CGCCPF"));
    // An empty number, as in a new row, counts as a company: cpf is false and CNPJ gets ticked.
    const bool cpf = !numero.isEmpty() && ValidarCPF(numero);
    if (c_.rbtCPF)
        c_.rbtCPF->setChecked(cpf);
    if (c_.rbtCNPJ)
        c_.rbtCNPJ->setChecked(!cpf);
    // Comes after both buttons are set: the window's refresh calls this class's
    // AtualizarControles, which reads them to choose mask and labels. Setting them from code emits
    // no clicked signal, so the layout would otherwise keep the former kind.
    static_cast<TJanela &>(janela_).AtualizarControles();
}

void TCadastroDocumentos::qryClienteAfterOpen()
{
    const QPointer<TCadastroDocumentos> eu = this;
    // validar picks the event: true for a check that may refuse the value, false for a reaction to
    // a changed one.
    auto ligar = [&](const QString &campo, bool validar, void (TCadastroDocumentos::*metodo)(db::Field &)) {
        db::Field *f = qryCliente.findField(campo);
        if (!f)
            return;
        (validar ? f->onValidate : f->onChange).set([eu, metodo](db::Field &alterado) {
            if (eu)
                (eu.data()->*metodo)(alterado);
        });
    };
    // the state registration is checked whatever the city table holds, as for INSCEST and ESTADO
    ligar(QStringLiteral("CONTICMS"), true, &TCadastroDocumentos::TabelaEdicaoINSCESTValidate);
    if (!temMunicipios_)
        return;
    ligar(QStringLiteral("CIDADEENT"), true, &TCadastroDocumentos::qryClienteCIDADEENTValidate);
    ligar(QStringLiteral("ESTADOENT"), false, &TCadastroDocumentos::qryClienteESTADOENTChange);
    ligar(QStringLiteral("ESTADOCOB"), false, &TCadastroDocumentos::qryClienteESTADOCOBChange);
}

// --- CNPJ and CPF

void TCadastroDocumentos::TabelaEdicaoCGCCPFValidate(db::Field &campo)
{
    const QString numero = campo.asString().trimmed();
    if (numero.isEmpty())
        return;
    // The ticked button decides which check applies, not the length: an 11-digit number with CNPJ
    // ticked is tested as a CNPJ.
    if (CPFEscolhido()) {
        if (!ValidarCPF(numero))
            throw EErro(QStringLiteral("CPF inválido"));
    } else if (!ValidarCNPJ(numero)) {
        throw EErro(QStringLiteral("CNPJ inválido"));
    }
}

void TCadastroDocumentos::TabelaEdicaoCGCCPFChange(db::Field &campo)
{
    const QString cnpj = campo.asString().trimmed();
    // A CPF has 11 characters and stops here, as does an incomplete number; only 14 or more go on
    // to the company look-up.
    if (cnpj.size() < 14)
        return;
    db::Field &nome = TabelaEdicao.fieldByName(QStringLiteral("NOMECAD"));
    if (!nome.isNull()
        && !perguntarSobreDocumento(QStringLiteral("Os dados do cadastro já estão preenchido. Deseja Buscar informações cadastrais na "
                                        "Receita Federal?")))
        return;
    ConsultaCNPJ.close();
    ConsultaCNPJ.paramByName(QStringLiteral("CNPJ")).setValue(cnpj);
    try {
        // Lives inside the try block, so it is destroyed before the catch body shows its message.
        TAmpulheta ampulheta;
        ConsultaCNPJ.open();
    } catch (const std::exception &) {
        MensagemAdvertencia(QStringLiteral("Não foi possível buscar os dados cadastrais."));
        return;
    }
    auto resultado = [this](const char *coluna) -> db::Field & { return ConsultaCNPJ.fieldByName(QString::fromLatin1(coluna)); };
    // No row, or a row without a name, means the number was not found; nothing has been copied
    // yet, so the registration stays as typed.
    if (ConsultaCNPJ.isEmpty() || resultado("NOMECAD").isNull())
        return;
    auto copiar = [&](const char *coluna) { TabelaEdicao.fieldByName(QString::fromLatin1(coluna)).setValue(resultado(coluna).value()); };
    editarDocumento(TabelaEdicao);
    copiar("NOMECAD");
    copiar("IDENT");
    {
        // the postal-code look-up must not run for the company's own CEP
        db::Field &cep = TabelaEdicao.fieldByName(QStringLiteral("CEP"));
        const SemAoAlterarDocumento semBusca(cep);
        cep.setValue(resultado("CEP").value());
    }
    // ESTADO goes before CIDADE, which is written further down: the state's change handler clears
    // the city and would wipe one copied earlier.
    for (const char *coluna : {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "ESTADO"})
        copiar(coluna);

    const QString cidade = resultado("CIDADE").asString().trimmed();
    const QString uf = resultado("ESTADO").asString().trimmed();
    // BuscarMunicipio leaves Municipios open on the row it found, and the next assignment reads
    // from it. The city thus enters the registration as the official table spells it rather than
    // as the look-up returned it.
    if (!BuscarMunicipio(cidade, uf))
        throw EErro(QStringLiteral("O município ") + cidade + QStringLiteral(" de ") + uf +
                    QStringLiteral(" não foi encontrado na tabela de municípios."));
    TabelaEdicao.fieldByName(QStringLiteral("CIDADE")).setValue(Municipios.fieldByName(QStringLiteral("Cidade")).asString());
    TabelaEdicao.fieldByName(QStringLiteral("PAIS")).setValue(kPaisDoDocumento);

    const QString email = resultado("EMAIL").asString().trimmed();
    if (!email.isEmpty()) {
        db::Field &meu = TabelaEdicao.fieldByName(QStringLiteral("EMAIL"));
        // A blank e-mail is filled at once. One already there is replaced without a question when
        // PersonalizacaoCliente27() is false, and only after a yes when it is true.
        if (meu.isNull() || !PersonalizacaoCliente27()
            || perguntarSobreDocumento(QStringLiteral("O e-mail do cadastro já está preenchido. Muitas vezes o e-mail informado à Receita "
                                           "Federal é do contador e não da empresa. Deseja substituí-lo assim mesmo?")))
            meu.setValue(email);
    }
    TabelaEdicao.fieldByName(QStringLiteral("DATNASC")).setValue(resultado("ABERTURA").value());

    db::Field &telefone = TabelaEdicao.fieldByName(QStringLiteral("TELEFONE"));
    db::Field &fax = TabelaEdicao.fieldByName(QStringLiteral("FAX"));
    // One question covers both numbers, and a no leaves the method. A field added to this copy
    // belongs above this test, or a no about the phones would skip it as well.
    if ((!telefone.isNull() || !fax.isNull())
        && !perguntarSobreDocumento(QStringLiteral("Os telefones do cadastro já estão preenchido. Muitas vezes os telefones informados à "
                                        "Receita Federal são do contador e não da empresa. Deseja substituí-los assim mesmo?")))
        return;
    // Blank results are passed over: if the look-up gives a TELEFONE but no FAX, the old fax
    // number remains.
    if (const QString t = resultado("TELEFONE").asString().trimmed(); !t.isEmpty())
        telefone.setValue(t);
    if (const QString t = resultado("FAX").asString().trimmed(); !t.isEmpty())
        fax.setValue(t);
}

// --- address by postal code

void TCadastroDocumentos::TabelaEdicaoCEPChange(db::Field &campo)
{
    ConsultaCEP.close();
    ConsultaCEP.paramByName(QStringLiteral("CEP")).setValue(campo.asString().trimmed());
    try {
        TAmpulheta ampulheta;
        ConsultaCEP.open();
    } catch (const std::exception &) {
        return;  // the typing goes on without the address
    }
    // A postal code known without a street is treated as not found, since the copy would overwrite
    // ENDERECO with null.
    if (ConsultaCEP.isEmpty() || ConsultaCEP.fieldByName(QStringLiteral("logradouro")).isNull())
        return;
    // Only ENDERECO is tested, yet a yes also replaces district, state, city and country.
    if (!TabelaEdicao.fieldByName(QStringLiteral("ENDERECO")).isNull()
        && !perguntarSobreDocumento(QStringLiteral("O endereço já está preenchido. Deseja substituí-lo pelo do CEP digitado?")))
        return;
    editarDocumento(TabelaEdicao);
    auto copiar = [this](const char *destino, const char *origem) {
        TabelaEdicao.fieldByName(QString::fromLatin1(destino))
            .setValue(ConsultaCEP.fieldByName(QString::fromLatin1(origem)).value());
    };
    copiar("ENDERECO", "logradouro");
    copiar("BAIRRO", "bairro");
    // the state before the city: a state change clears the city
    copiar("ESTADO", "uf");
    copiar("CIDADE", "cidade");
    TabelaEdicao.fieldByName(QStringLiteral("PAIS")).setValue(kPaisDoDocumento);
}

// --- state registration

bool TCadastroDocumentos::ClienteContribuinte() const
{
    // A closed or empty client dataset means no contributor, so someone who is not a client can
    // leave the registration blank.
    return qryCliente.isActive() && !qryCliente.isEmpty()
           && textoDoDocumento(qryCliente, QStringLiteral("CONTICMS")) == u"S";
}

// Several fields share this handler, so it ignores its argument and reads what it needs from the
// two datasets. Traced: an 11-digit number without the producer flag returns at once; a 14-digit
// one with a blank INSCEST returns unless CONTICMS is S; with S and state SP it takes case 1 and
// throws with the contributor's hint added.
void TCadastroDocumentos::TabelaEdicaoINSCESTValidate(db::Field &)
{
    // persons other than rural producers have no state registration to check; the flag is
    // the letter as stored, so a lower-case "s" is no producer
    if (textoDoDocumento(TabelaEdicao, QStringLiteral("CGCCPF")).size() <= 13
        && textoDoDocumento(TabelaEdicao, QStringLiteral("eProdutorRural")) != u"S")
        return;
    const QString inscricao = textoDoDocumento(TabelaEdicao, QStringLiteral("INSCEST"));
    const bool contribuinte = ClienteContribuinte();
    if (inscricao.isEmpty() && !contribuinte)
        return;
    const QString estado = textoDoDocumento(TabelaEdicao, QStringLiteral("ESTADO"));
    // abroad the box holds the foreigner's identification, not a state registration
    if (estado.isEmpty() || estado.compare(kEstadoEstrangeiro, Qt::CaseInsensitive) == 0)
        return;
    const QString sufixo =
        contribuinte ? QStringLiteral(". Para indicar que o cliente é contribuinte informe uma inscrição estadual válida.") : QString();
    // A contributor without a number is told it needs a valid one; the check itself would
    // take an empty number for unusable parameters.
    switch (inscricao.isEmpty() ? 1 : ConsistirInscricaoEstadual(inscricao, estado)) {
    // Without the validation library the registration cannot be judged: the operator is warned
    // and, as no exception leaves here, the value is accepted.
    case -1:
        MensagemAdvertencia(QStringLiteral("DLL de validação da Inscrição estadual não foi encontrada. Favor entrar em contato "
                                           "com o suporte."));
        return;
    case 1:
        throw EErro(QStringLiteral("Inscrição Estadual inválida para ") + estado + sufixo);
    case 2:
        throw EErro(QStringLiteral("Parâmetros de verificação da inscrição estadual inválidos. Favor entrar em contato com o "
                                   "suporte."));
    default:
        return;
    }
}

// --- state, city and country

void TCadastroDocumentos::TabelaEdicaoESTADOChange(db::Field &campo)
{
    editarDocumento(TabelaEdicao);
    // For a foreign address PAIS is emptied for the operator to fill, since the other assignments
    // in this class set it to BRASIL.
    if (campo.asString().trimmed().compare(kEstadoEstrangeiro, Qt::CaseInsensitive) == 0)
        TabelaEdicao.fieldByName(QStringLiteral("PAIS")).clear();
    // The old city belongs to the former state. Code that writes both fields must therefore write
    // the state first.
    TabelaEdicao.fieldByName(QStringLiteral("CIDADE")).clear();
    if (c_.lblINSCEST)
        c_.lblINSCEST->setText(RotuloDaInscricao());
}

void TCadastroDocumentos::qryClienteESTADOENTChange(db::Field &)
{
    editarDocumento(qryCliente);
    qryCliente.fieldByName(QStringLiteral("CIDADEENT")).clear();
}

void TCadastroDocumentos::qryClienteESTADOCOBChange(db::Field &)
{
    editarDocumento(qryCliente);
    qryCliente.fieldByName(QStringLiteral("CIDADECOB")).clear();
}

bool TCadastroDocumentos::BuscarMunicipio(const QString &cidade, const QString &uf)
{
    Municipios.close();
    Municipios.paramByName(QStringLiteral("Cidade")).setValue(cidade);
    Municipios.paramByName(QStringLiteral("UF")).setValue(uf);
    Municipios.open();
    return !Municipios.isEmpty() && !Municipios.fieldByName(QStringLiteral("Cidade")).asString().trimmed().isEmpty();
}

// Accepts what cannot be judged: a blank city, a blank or absent state, or the state EX. Otherwise
// the pair must be in the city table. On success pais is set to BRASIL when the caller passes it;
// null keeps the check and leaves the country alone, as for the delivery address.
void TCadastroDocumentos::ValidarCidade(db::Field &campo, db::Field *estado, db::Field *pais)
{
    if (campo.isNull() || !estado || estado->isNull())
        return;
    const QString uf = estado->asString().trimmed();
    if (uf.compare(kEstadoEstrangeiro, Qt::CaseInsensitive) == 0)
        return;
    if (!BuscarMunicipio(campo.asString().trimmed(), uf))
        throw EErro(QStringLiteral("Município não cadastrado na Tabela do IBGE"));
    if (pais) {
        editarDocumento(pais->dataset());
        pais->setValue(kPaisDoDocumento);
    }
}

void TCadastroDocumentos::TabelaEdicaoCIDADEValidate(db::Field &campo)
{
    ValidarCidade(campo, TabelaEdicao.findField(QStringLiteral("ESTADO")), TabelaEdicao.findField(QStringLiteral("PAIS")));
}

void TCadastroDocumentos::qryClienteCIDADEENTValidate(db::Field &campo)
{
    ValidarCidade(campo, qryCliente.findField(QStringLiteral("ESTADOENT")), nullptr);
}

// The three address boxes can share qryBuscarMunicipio, which holds the cities of whichever state
// was asked for last. Reopening on each entry keeps the main address from showing, say, the cities
// of the delivery state.
void TCadastroDocumentos::ReabrirCidadesDoEstado(const QString &estado)
{
    qryBuscarMunicipio.close();
    qryBuscarMunicipio.paramByName(QStringLiteral("ESTADO")).setValue(estado);
    qryBuscarMunicipio.open();
    for (TDBEdicaoPesquisa *cidade : {c_.edtCidade.data(), c_.edtCidadeent.data(), c_.edtCidadecob.data()})
        if (cidade && cidade->LookupTable() == &qryBuscarMunicipio)
            cidade->CarregarLista();
}

void TCadastroDocumentos::edtCidadeEnter()
{
    ReabrirCidadesDoEstado(textoDoDocumento(TabelaEdicao, QStringLiteral("ESTADO")));
}

void TCadastroDocumentos::edtCidadeentEnter()
{
    ReabrirCidadesDoEstado(textoDoDocumento(qryCliente, QStringLiteral("ESTADOENT")));
}

void TCadastroDocumentos::edtCidadecobEnter()
{
    ReabrirCidadesDoEstado(textoDoDocumento(qryCliente, QStringLiteral("ESTADOCOB")));
}

void TCadastroDocumentos::edtCidadeNotInList(QObject *controle, const QString &, bool &aceitar)
{
    // an address abroad takes any city, as its check does
    QString estado;
    // The control's identity tells which state applies. The licence city matches none of the
    // three, so estado stays empty and its unlisted text is accepted only when there is no city
    // table.
    if (controle && controle == c_.edtCidade.data())
        estado = textoDoDocumento(TabelaEdicao, QStringLiteral("ESTADO"));
    else if (controle && controle == c_.edtCidadeent.data())
        estado = textoDoDocumento(qryCliente, QStringLiteral("ESTADOENT"));
    else if (controle && controle == c_.edtCidadecob.data())
        estado = textoDoDocumento(qryCliente, QStringLiteral("ESTADOCOB"));
    aceitar = !temMunicipios_ || estado.compare(kEstadoEstrangeiro, Qt::CaseInsensitive) == 0;
}

void TCadastroDocumentos::edtPaisNotInList(const QString &, bool &aceitar)
{
    // Refuses an unlisted country only when there is a list to compare with; if it is absent,
    // closed or empty, any text is accepted, since nothing could otherwise be entered.
    const db::Dataset *paises = c_.edtPais ? c_.edtPais->LookupTable() : nullptr;
    aceitar = !paises || !paises->isActive() || paises->isEmpty();
}
