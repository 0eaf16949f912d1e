/*
 * Reads CT-e and MDF-e documents from the database and shows them as DACTE, correction letter or
 * DAMDFE. Each form's constructor declares its local columns, publishes them and loads the
 * program's model; a later Carregar call gathers rows through Ler and Um, lets the nfe functions
 * turn them into report fields and refills the datasets. TDacte puts the DACTE in the DANFE's
 * options window, while the free functions at the end build proofs and letters without that
 * window. A document that is not found leaves Movimento empty, which is what callers test.
 */
#include "nfe/impressao/Dacte.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "nfe/impressao/ConsultasDoDocumento.h"
#include "nfe/impressao/DadosDoDacte.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The source literals are UTF-8, and table and column names carry accents, so every name has to be
// decoded this way to match.
QString U(const char *s) { return QString::fromUtf8(s); }

// The rows of a statement on the administrator's connection, each read by its columns' names.
std::vector<nfe::Registro> Ler(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> parametros = {})
{
    db::Dataset d(QStringLiteral("leitura"));
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(U(sql));
    // Parameters must have their values before the dataset opens, since opening runs the
    // statement.
    for (const auto &[nome, valor] : parametros)
        d.paramByName(U(nome)).setValue(valor);
    d.open();
    std::vector<QString> nomes;
    for (int i = 0; i < d.fieldCount(); ++i)
        nomes.push_back(d.field(i).fieldName());
    // The column index is built once and shared by all rows.
    const auto colunas = nfe::Registro::ColunasDe(nomes);
    std::vector<nfe::Registro> linhas;
    for (d.first(); !d.eof(); d.next()) {
        QVariantList valores;
        for (int i = 0; i < d.fieldCount(); ++i)
            valores << d.field(i).value();
        linhas.emplace_back(colunas, valores);
    }
    // The values have been copied out, so the rows outlive the local dataset.
    return linhas;
}

nfe::Registro Um(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    // Further rows are ignored. No row gives an empty Registro, which callers recognise by testing
    // for a key column such as NUMINT with Tem.
    auto linhas = Ler(sql, parametros);
    return linhas.empty() ? nfe::Registro() : linhas.front();
}

QString Texto(const nfe::Registro &r, const char *coluna)
{
    // An absent column and a null both come back as an empty string; use Valor where null must
    // stay distinct.
    const QVariant *v = r.Achar(U(coluna));
    return v && !v->isNull() ? nfe::Aparar(v->toString()) : QString();
}

QString Municipio(const QString &cidade, const QString &uf)
{
    // A missing city needs no query. Otherwise name and state must both match, and the ordering
    // makes the choice repeatable when several rows do: the lowest code wins.
    if (cidade.isEmpty())
        return {};
    return Texto(Um("select [CódigoIBGE] from [Municípios] where Cidade = :C and UF = :U order by [CódigoIBGE]", {{"C", cidade}, {"U", uf}}),
                 "CódigoIBGE");
}

// A registration with its municipality's and country's codes; none when `numcad` is null.
nfe::Registro Cadastro(const QVariant &numcad)
{
    if (numcad.isNull())
        return {};
    nfe::Registro c = Um("select NUMCAD, CGCCPF, INSCEST, NOMECAD, IDENT, TELEFONE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO,\n"
                         "CEP, PAIS, EMAIL from CADASTRO where NUMCAD = :N",
                         {{"N", numcad}});
    // An unknown number returns here without cMun or cPais, so those columns are absent rather
    // than empty.
    if (!c.Tem(QStringLiteral("NUMCAD")))
        return c;
    c.Definir(QStringLiteral("cMun"), Municipio(Texto(c, "CIDADE"), Texto(c, "ESTADO")));
    const QString pais = Texto(c, "PAIS");
    QString codigo = pais.isEmpty() ? QString() : Texto(Um("select [Código] from [País] where Nome = :P", {{"P", pais}}), "Código");
    // Code 1058 is the fallback for Brasil only. An empty PAIS gets 1058 and the name "Brasil";
    // "BRASIL" with no row in País also gets 1058; any other country not found keeps an empty
    // code.
    if (codigo.isEmpty() && (pais.isEmpty() || pais.compare(QStringLiteral("Brasil"), Qt::CaseInsensitive) == 0))
        codigo = QStringLiteral("1058");
    c.Definir(QStringLiteral("cPais"), codigo);
    if (pais.isEmpty())
        c.Definir(QStringLiteral("PAIS"), QStringLiteral("Brasil"));
    return c;
}

// A vehicle's owner: the registration with the carrier's registration and kinds.
nfe::Registro Proprietario(const nfe::Registro &veiculo)
{
    const QVariant *dono = veiculo.Achar(U("Proprietário"));
    if (!dono || dono->isNull())
        return {};
    // The same number is looked up twice: in CADASTRO for name and address, and in TRANSPORTADORA
    // for the carrier's data.
    nfe::Registro p = Cadastro(*dono);
    const nfe::Registro t = Um("select RNTRC, tpProp, tpTranspMDFe from TRANSPORTADORA where Transportadora = :T", {{"T", *dono}});
    // The three columns are always defined, with empty text when the owner has no carrier row.
    for (const char *c : {"RNTRC", "tpProp", "tpTranspMDFe"})
        p.Definir(U(c), Texto(t, c));
    return p;
}

nfe::Registro Veiculo(const QVariant &codigo)
{
    // A null code means no vehicle, and the empty record then makes Proprietario return empty too.
    if (codigo.isNull())
        return {};
    return Um("select * from [Veículo] where [Veículo] = :V", {{"V", codigo}});
}

QVariant Valor(const nfe::Registro &r, const char *coluna)
{
    // Keeps the stored type and the null, for use as a query parameter or report value; Texto
    // would turn both into text.
    const QVariant *v = r.Achar(U(coluna));
    return v ? *v : QVariant();
}

// The form's datasets: "Movimento" the main one, the others under the names models use.
void Publicar(TVisualizacaoDeRelatorioFrp3 &tela, report::Report &relatorio, db::Dataset &movimento,
              std::initializer_list<std::pair<const char *, db::Dataset *>> outros)
{
    // The name is freed first, so that the form's own Movimento takes the place of whatever held
    // "frpCampos". That dataset is then renamed to "Movimento" for the models.
    relatorio.removeDataset(QStringLiteral("frpCampos"));
    relatorio.addDataset(QStringLiteral("frpCampos"), movimento);
    tela.RenomearDataSetMaster(QStringLiteral("Movimento"));
    tela.Consultas << &movimento;
    for (const auto &[nome, d] : outros) {
        relatorio.addDataset(U(nome), *d);
        tela.Consultas << d;
    }
}

// The inner join means a document without a LoteEnvioNFE record gives no row at all and counts as
// not found. The branch is that of the document's LOCAL when it has one, else the document's own
// FILIAL; both joins are left, so a missing branch only leaves its columns null.
const char *const kCte =
    "select d.NUMINT, d.NUMDOC, d.SERDOC, d.DATAEMI, d.CODFIS, d.[NaturezaOperação], d.SITPGTO, d.TomadorCTE, d.LOCCOLETA, d.UFColeta,\n"
    "d.LOCENTREGA, d.UFEntrega, d.REMETENTE, d.DESTINAT, d.CLIENTE, d.VALORLCTO, d.ICMSSTINC, d.FreteUnitario, d.PESOLIQ, d.PEDAGIO,\n"
    "d.SEGURO, d.DESPESAS, d.CST_ICMS, d.BASECALC, d.ALIQICMS, d.ICM, d.BASESTRIB, d.ICMSSTRIB, d.OBSERVACAO, d.ProdutoPredominanteCTE,\n"
    "d.NATUREZA, d.UnidadeMedidaCTE, d.QtdeTotalCTE, d.ESPECIE, d.QTDETRP, d.PrevisaoChegada, d.CodMotorista, d.[Veículo], d.PLACA,\n"
    "d.ONUCTE, d.NomeAECTE, d.ClasseRiscoCTE, l.ID_DadosNFE, l.Chave, l.Protocolo, l.DataProtocolo, l.DataRecibo, l.StatusInterno,\n"
    "l.StatusSEFAZ, l.[Contigência], l.[CCeTextoCorreção], l.[CCeNumeroCorreção], l.CCeProtocolo, l.[CCeDataCorreção], f.DESCFIL, f.ENDERECO, f.NUMERO, f.COMPLEMENT, f.BAIRRO, f.CEP, f.CIDADE, f.ESTADO, f.TELEFONE,\n"
    "f.INCEST, f.ESTAB, f.RaizCNPJ, f.Logotipo, f.AmbienteCTe, f.AmbienteNFe20, f.SeguradoraCTE, f.[ApóliceCTE], f.[AverbaçãoCTE],\n"
    "f.RNTRCCTE\n"
    "from DOCREC d inner join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20\n"
    "left join LOCAL lc on lc.LOCAL = d.LOCAL\n"
    "left join FILIAL f on f.FILIAL = coalesce(lc.FILIAL, d.FILIAL)\n"
    "where d.NUMINT = :NUMINT";

// The left join still returns a manifest whose branch is missing, with null branch columns.
const char *const kManifesto =
    "select m.*, f.DESCFIL, f.Fantasia, f.ENDERECO, f.NUMERO, f.COMPLEMENT, f.BAIRRO, f.CEP, f.CIDADE, f.ESTADO, f.TELEFONE, f.Email,\n"
    "f.INCEST, f.ESTAB, f.RaizCNPJ, f.Logotipo, f.AmbienteMDFe, f.RNTRCCTE\n"
    "from MDFe m left join FILIAL f on f.FILIAL = m.FILIAL where m.id = :ID";

// Empty when PEMPRESA has no row or no CGC; both documents add the result to their main record as
// "CGC".
QString CgcDaEmpresa() { return Texto(Um("select CGC from PEMPRESA", {}), "CGC"); }

}

// ---- the DACTE's data form ----

TDacteVisualizacao::TDacteVisualizacao(QWidget *dono, const QString &modelo)
    : TVisualizacaoDeRelatorioFrp3(dono, modelo + QStringLiteral("Visualizacao"), QString())
{
    // The modelo argument names the form, picks this title and selects the program's model below.
    // Any value other than "Dacte" gets the correction letter's title.
    setWindowTitle(modelo == u"Dacte" ? U("DACTE - Visualização") : U("Carta de Correção do CT-e - Visualização"));
    // The columns have to exist before the model is loaded at the end, because a model refers to
    // them by name.
    nfe::DeclararColunas(Movimento, nfe::ColunasDoMovimentoDoDacte());
    nfe::DeclararColunas(NotasTransportadas, nfe::ColunasDasNotasTransportadas());
    Publicar(*this, Relatorio, Movimento, {{"frpNotasTransportadas", &NotasTransportadas}});
    // the document's own datasets, as the DANFE lists them
    nfe::PrepararConjuntosDoDocumento({Vencimentos, Categorias, CentrosDeCusto, CodigoIPI, CodigosFiscais, Vendedores, Contabil},
                                      ModuloDados ? &ModuloDados->EmpresaAdm : nullptr, Relatorio);
    // They join Consultas too, after the two local datasets that Publicar added.
    Consultas << &Vencimentos << &Categorias << &CentrosDeCusto << &CodigoIPI << &CodigosFiscais << &Vendedores << &Contabil;
    PrepararRelatorio();
    CarregarModeloDoPrograma(modelo, Relatorio);
}

void TDacteVisualizacao::CarregarCte(qint64 numint)
{
    std::vector<QVariantMap> movimento, notas;
    // The lists stay empty when nothing is found, so the refill below clears the previous document
    // instead of leaving it on the form.
    const nfe::Registro documento = Um(kCte, {{"NUMINT", numint}});
    if (documento.Tem(QStringLiteral("NUMINT"))) {
        nfe::FonteDoDacte f;
        f.Documento = documento;
        // The company's CGC is not in the query's row, so it is added to the copy that the report
        // data is built from.
        f.Documento.Definir(QStringLiteral("CGC"), CgcDaEmpresa());
        f.Remetente = Cadastro(Valor(documento, "REMETENTE"));
        f.Destinatario = Cadastro(Valor(documento, "DESTINAT"));
        // the taker who is neither sender nor recipient is the document's customer
        f.Outros = Cadastro(Valor(documento, "CLIENTE"));
        f.Veiculo = Veiculo(Valor(documento, "Veículo"));
        // Depends on the vehicle read just before; with none, the owner is empty as well.
        f.Proprietario = Proprietario(f.Veiculo);
        f.Motorista = Cadastro(Valor(documento, "CodMotorista"));
        f.DescricaoDoCfop = Texto(Um("select DESCCOD from CODFIS where CODFIS = :C", {{"C", Texto(documento, "CODFIS")}}), "DESCCOD");
        f.cUF = nfe::leitura::CodigoIBGEDoEstado(Texto(documento, "ESTADO"));
        f.cMunEmitente = Municipio(Texto(documento, "CIDADE"), Texto(documento, "ESTADO"));
        // Start and end of the transport come from the collection and delivery places, not from
        // the addresses of sender and recipient.
        f.cMunIni = Municipio(Texto(documento, "LOCCOLETA"), Texto(documento, "UFColeta"));
        f.cMunFim = Municipio(Texto(documento, "LOCENTREGA"), Texto(documento, "UFEntrega"));
        movimento.push_back(nfe::MovimentoDoDacte(f));
        for (const nfe::Registro &r : Ler("select * from Docori where NUMINT = :N order by ID", {{"N", numint}}))
            notas.push_back(nfe::NotaTransportada(r));
    }
    nfe::PreencherConjunto(Movimento, nfe::ColunasDoMovimentoDoDacte(), movimento);
    nfe::PreencherConjunto(NotasTransportadas, nfe::ColunasDasNotasTransportadas(), notas);
    // Closed before the number changes and left closed: whoever shows the form opens them, and
    // they then read the new document.
    for (db::Dataset *d : {&Vencimentos, &Categorias, &CentrosDeCusto, &CodigoIPI, &CodigosFiscais, &Vendedores, &Contabil}) {
        d->close();
        // The statements spell the parameter in two ways, so both are tried, and one that a
        // statement lacks is skipped.
        for (const QString &p : {QStringLiteral("NUMINT"), QStringLiteral("Numint")})
            if (db::Param *q = d->findParam(p))
                q->setValue(numint);
    }
}

// ---- the DAMDFE's data form ----

TDAMDFEVisualizacao::TDAMDFEVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("DAMDFEVisualizacao"), QString())
{
    setWindowTitle(U("DAMDFE - Visualização"));
    // As in the DACTE, the columns are declared and published before the model that uses them is
    // loaded.
    nfe::DeclararColunas(Movimento, nfe::ColunasDoMovimentoDoDamdfe());
    nfe::DeclararColunas(Documentos, nfe::ColunasDosDocumentosDoManifesto());
    nfe::DeclararColunas(Percurso, nfe::ColunasDoPercurso());
    nfe::DeclararColunas(MunCarregamento, nfe::ColunasDosMunicipiosDeCarregamento());
    nfe::DeclararColunas(Seguros, nfe::ColunasDosSeguros());
    Publicar(*this, Relatorio, Movimento,
             {{"Documentos", &Documentos}, {"Percurso", &Percurso}, {"MunCarregamento", &MunCarregamento}, {"Seguros", &Seguros}});
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("Damdfe"), Relatorio);
}

void TDAMDFEVisualizacao::CarregarManifesto(qint64 id)
{
    std::vector<QVariantMap> movimento, documentos, percurso, carregamento, seguros;
    // The same pattern as CarregarCte: an unknown id leaves all five lists empty, and the refill
    // at the end clears the form.
    const nfe::Registro manifesto = Um(kManifesto, {{"ID", id}});
    if (manifesto.Tem(QStringLiteral("id"))) {
        nfe::FonteDoDamdfe f;
        f.Manifesto = manifesto;
        f.Manifesto.Definir(QStringLiteral("CGC"), CgcDaEmpresa());
        f.Tracao.Veiculo = Veiculo(Valor(manifesto, "Veículo"));
        f.Tracao.Proprietario = Proprietario(f.Tracao.Veiculo);
        // Each trailer keeps its own position. With Reboque1 null and Reboque2 filled, index 0
        // holds empty records and index 1 the vehicle and its owner.
        const char *const reboques[] = {"Reboque1", "Reboque2", "Reboque3"};
        for (int i = 0; i < 3; ++i) {
            f.Reboques[i].Veiculo = Veiculo(Valor(manifesto, reboques[i]));
            f.Reboques[i].Proprietario = Proprietario(f.Reboques[i].Veiculo);
        }
        f.Motorista = Cadastro(Valor(manifesto, "Motorista"));
        f.cUF = nfe::leitura::CodigoIBGEDoEstado(Texto(manifesto, "ESTADO"));
        f.cMunEmitente = Municipio(Texto(manifesto, "CIDADE"), Texto(manifesto, "ESTADO"));
        // Both joins are left, so a listed document without a receivable or without a sent record
        // still appears, with a null key. Sorting by municipality keeps the documents of one
        // unloading place together.
        for (const nfe::Registro &r : Ler("select md.cMunDescarga, md.xMunDescarga, l.Chave as chNFe, d.Lacre, md.NUMINT\n"
                                          "from MDFeDocumentos md left join DOCREC d on d.NUMINT = md.NUMINT\n"
                                          "left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20\n"
                                          "where md.idMDFe = :ID order by md.cMunDescarga, md.id",
                                          {{"ID", id}})) {
            QVariantMap m;
            for (const char *c : {"cMunDescarga", "xMunDescarga", "chNFe", "Lacre", "NUMINT"})
                m.insert(U(c), Valor(r, c));
            const QString chave = Texto(r, "chNFe");
            // Only a key of exactly 44 characters is formatted; otherwise the value is null and
            // the field stays unset.
            m.insert(QStringLiteral("ChaveFormatada"), chave.size() == 44 ? QVariant(nfe::ChaveFormatada(chave)) : QVariant());
            documentos.push_back(m);
        }
        // Has to follow the loop and precede MovimentoDoDamdfe, which receives the count inside f.
        f.QuantidadeDeDocumentos = int(documentos.size());
        movimento.push_back(nfe::MovimentoDoDamdfe(f));
        for (const nfe::Registro &r : Ler("select UFPer from MDFePercurso where idMDFe = :ID order by id", {{"ID", id}}))
            percurso.push_back({{QStringLiteral("UFPer"), Valor(r, "UFPer")}});
        for (const nfe::Registro &r : Ler("select cMunCarrega, xMunCarrega from MDFeMunCarregamento where idMDFe = :ID order by id", {{"ID", id}}))
            carregamento.push_back({{QStringLiteral("cMunCarrega"), Valor(r, "cMunCarrega")}, {QStringLiteral("xMunCarrega"), Valor(r, "xMunCarrega")}});
        for (const nfe::Registro &r : Ler("select * from MDFeSeguro where idMDFe = :ID order by id", {{"ID", id}}))
            seguros.push_back(nfe::SeguroDoManifesto(r));
    }
    // Runs whether or not the manifest was found, so no rows of an earlier one remain.
    nfe::PreencherConjunto(Movimento, nfe::ColunasDoMovimentoDoDamdfe(), movimento);
    nfe::PreencherConjunto(Documentos, nfe::ColunasDosDocumentosDoManifesto(), documentos);
    nfe::PreencherConjunto(Percurso, nfe::ColunasDoPercurso(), percurso);
    nfe::PreencherConjunto(MunCarregamento, nfe::ColunasDosMunicipiosDeCarregamento(), carregamento);
    nfe::PreencherConjunto(Seguros, nfe::ColunasDosSeguros(), seguros);
}

// ---- the options window ----

// the DANFE's window without its item order, over receivable documents only
TDacte::TDacte(QWidget *dono) : TDanfe(dono, QStringLiteral("Dacte"), nfe::VersaoDoDanfe::V2, QStringLiteral("DACTE"))
{
    // These replace the texts of the inherited DANFE window, so refusals and the contingency
    // caption speak of the DACTE.
    MensagemDeRecusa = nfe::MensagemDeCteNaoAutorizado();
    LegendaDeContingencia = U("DACTE Contigência");
}

TVisualizacaoDeRelatorio *TDacte::CriarTelaDeVisualizacao() { return new TDacteVisualizacao(ui::mainWindow()); }

void TDacte::PrepararTelaDeVisualizacao()
{
    // Set in both modes, because a CT-e is only ever read from DOCREC here.
    Tabela = QStringLiteral("DOCREC");
    // Outside free mode this returns before the status check, and Contingencia and TipoDoDocumento
    // keep the values they already have.
    if (!ModoLivre)
        return;
    Contingencia = chkContigencia->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // Closed first so that reopening runs the query with the number now typed.
    qryVerificaTabela.close();
    qryVerificaTabela.paramByName(QStringLiteral("NUMINT")).setValue(NumeroInterno());
    qryVerificaTabela.open();
    TipoDoDocumento = qryVerificaTabela.fieldByName(QStringLiteral("Tipo")).asString();
    // Both statuses are required: StatusInterno "5" with StatusSEFAZ "100" passes, while "5" with
    // any other SEFAZ status is refused, as is a document that was not found.
    if (qryVerificaTabela.isEmpty() || qryVerificaTabela.fieldByName(QStringLiteral("StatusInterno")).asString().trimmed() != u"5"
        || qryVerificaTabela.fieldByName(QStringLiteral("StatusSEFAZ")).asString().trimmed() != u"100")
        throw EErro(MensagemDeRecusa);
}

void TDacte::AbrirDataSets()
{
    // The cast is unchecked and relies on CriarTelaDeVisualizacao creating a TDacteVisualizacao;
    // change the two together.
    auto *tela = static_cast<TDacteVisualizacao *>(ObterTelaDeVisualizacao());
    tela->CarregarCte(NumeroInterno());
    // The question appears only when no document was found, with the second button as default.
    // Answering no aborts; otherwise the empty report goes on.
    if (tela->Movimento.isEmpty()
        && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    // Calls the TRelatorioFrp3 version by name, passing over TDanfe, the direct base. It comes
    // last because CarregarCte has just closed the queries and set their number.
    TRelatorioFrp3::AbrirDataSets();
}

namespace nfe {

QString MensagemDeCteNaoAutorizado() { return U("DACTE não pode ser emitido para CTe não autorizado"); }

void AbrirDacte() { AbrirJanelaDeImpressao<TDacte>(); }

void ImprimirDacte(qint64 numint, const QString &contingencia, const QString &tipo)
{
    // The table is fixed, so callers pass only the number, the contingency mark and the type.
    ImprimirNaJanela<TDacte>(numint, QStringLiteral("DOCREC"), contingencia, tipo);
}

std::unique_ptr<TDacteVisualizacao> ConferenciaDoDacte(qint64 numint)
{
    auto tela = std::make_unique<TDacteVisualizacao>(ui::mainWindow());
    const QVariant modelo = Valor(Um("select ModeloDacteConferencia from PARFN", {}), "ModeloDacteConferencia");
    // The constructor has already loaded the program's model, so a null or empty column simply
    // leaves that one in place.
    if (!modelo.isNull() && !modelo.toByteArray().isEmpty()) {
        try {
            CarregarModeloNoRelatorio(modelo.toByteArray(), tela->Relatorio);
        } catch (const std::exception &e) {
            throw EErro(U("Modelo de DACTE para conferência não pôde ser lido: ") + QString::fromUtf8(e.what()));
        }
    }
    tela->CarregarCte(numint);
    // CarregarCte leaves Movimento and NotasTransportadas open and filled; only the closed queries
    // are opened, so the filled rows are not disturbed.
    for (db::Dataset *d : tela->DataSets())
        if (!d->isActive())
            d->open();
    if (!tela->Preparar())
        throw EAbort();
    // The preview is already filled when the form is returned; the caller owns it and decides how
    // to show it.
    tela->MostrarPreparado();
    return tela;
}

std::unique_ptr<TDacteVisualizacao> CartaDeCorrecaoDoCte(qint64 numint)
{
    // "DacteCC" selects the letter's model and window title; the data is read exactly as for the
    // DACTE.
    auto tela = std::make_unique<TDacteVisualizacao>(ui::mainWindow(), QStringLiteral("DacteCC"));
    tela->CarregarCte(numint);
    // Without a correction number there is nothing to print, and an unknown document gets the same
    // message.
    if (tela->Movimento.isEmpty() || tela->Movimento.fieldByName(U("CCeNumeroCorreção")).isNull())
        throw EErro(U("Este CTe não tem carta de correção registrada"));
    for (db::Dataset *d : tela->DataSets())
        if (!d->isActive())
            d->open();
    if (!tela->Preparar())
        throw EAbort();
    tela->MostrarPreparado();
    return tela;
}

void ImprimirCartaDeCorrecaoDoCte(qint64 numint)
{
    std::unique_ptr<TDacteVisualizacao> tela = CartaDeCorrecaoDoCte(numint);
    // The modal call returns when the window is done, and only then does the unique_ptr release
    // the form.
    ui::runModal(tela.get());
}

TDacteVisualizacao *ConferirDacte(qint64 numint)
{
    // kept with the main window, not the desk: the proof stays open beside the desk's work
    TDacteVisualizacao *tela = ConferenciaDoDacte(numint).release();
    // The call is not modal, so the form must outlive this function; that is why the unique_ptr
    // gave it up and a plain pointer is returned.
    MostrarForm(tela);
    return tela;
}

void RegistrarDacte()
{
    // Makes the DAMDFE form creatable by name, so this has to run before anything asks for
    // "DAMDFEVisualizacao". An owner that is not a widget casts to null, and the form is then
    // created without a parent.
    RegistrarCriadorDeForm(QStringLiteral("DAMDFEVisualizacao"), [](QObject *dono, QStringList &, const QVariantList &, int) -> QWidget * {
        return new TDAMDFEVisualizacao(qobject_cast<QWidget *>(dono));
    });
}

}
