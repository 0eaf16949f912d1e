#include "nfe/impressao/Danfse.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "nfe/impressao/ConsultasDoDocumento.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QString UDoDanfse(const char *s) { return QString::fromUtf8(s); }

// The service invoices with their NFS-e record (a document without one prints nothing), branch,
// state, company parameters and taker; the items are read apart, per document. The marker
// takes the selection; "/*Colunas*/" the columns of one print only.
const char *const kDocumentosDoDanfse =
    "select docrec.NUMINT as Numint, docrec.ID_DADOSNFE as Id_Dadosnfe, l.[CódigoDeVerificação] as CodigoDeVerificacao, l.Chave,\n"
    "l.DataRecibo, docrec.NUMDOC as Numdoc, docrec.SERDOC as serdoc, docrec.DATAEMI as DataEmi, docrec.DATACOMP as DataComp,\n"
    "docrec.NatOpeNFSE, docrec.DATAVENC as Vencimento, docrec.OBSERVACAO as Observacao, docrec.VALORLCTO as Valorlcto,\n"
    "docrec.DESCINC as DescontoIncluido, docrec.TOTITENS, docrec.PIS, docrec.COFINS, docrec.PISRetido, docrec.COFINSRetida,\n"
    "docrec.CSLLRetida, docrec.ValorSegSocial, docrec.IRRF, docrec.[CidadeLocalDaPrestação] as CidadeDoServico,\n"
    "docrec.[CidadeIncidênciaISSQN] as CidadeIncidencia, mp.[CódigoIBGE] as CodigoMunicipioDoServico,\n"
    "mi.[CódigoIBGE] as CodigoMunicipioIncidencia, mt.[CódigoIBGE] as CodigoMunicipioTomador, docrec.FILIAL as Filial,\n"
    "filial.RaizCNPJ, filial.ESTAB, filial.INCEST, filial.[InscriçãoMunicipal] as InscricaoMunicipal,\n"
    "filial.RegimeEspecialTributarioPBH, filial.OptanteSimplesNacional, filial.IncentivadorCultural, filial.CIDADE as CidadeDaFilial,\n"
    "estado.[InscriçãoEstadual] as InscEstDoEstado, pempresa.CGC, parfn.[LimiteMínimoRecolhimentoTF] as LimiteMinimo, parfn.IRRFMin,\n"
    "case when exists (select 1 from DOCPAG p where p.DespesaRec = docrec.NUMINT and p.Tipo = 'ISS') then 'S' else 'N' end as DespesaDeISS,\n"
    "cadastro.CGCCPF, cadastro.NOMECAD, cadastro.ENDERECO, cadastro.NUMERO, cadastro.COMPLEMENTO, cadastro.BAIRRO, cadastro.CIDADE,\n"
    "cadastro.ESTADO, cadastro.CEP, cadastro.INSCEST, cadastro.[InscriçãoMunicipal] as InscMunicTomador, cadastro.TELEFONE,\n"
    "cadastro.EMAIL/*Colunas*/\n"
    "from DOCREC docrec\n"
    "inner join LoteEnvioNFE l on l.ID_DadosNFE = docrec.ID_DADOSNFE\n"
    "inner join FILIAL filial on filial.FILIAL = docrec.FILIAL\n"
    "inner join CADASTRO cadastro on cadastro.NUMCAD = docrec.CLIENTE\n"
    "left join Estados estado on estado.Estado = filial.ESTADO\n"
    "left join PEMPRESA pempresa on 1 = 1\n"
    "left join PARFN parfn on 1 = 1\n"
    "left join [Municípios] mp on mp.Cidade = coalesce(nullif(docrec.[CidadeLocalDaPrestação], ''), filial.CIDADE)\n"
    "  and mp.UF = coalesce(nullif(docrec.[EstadoLocalDaPrestação], ''), filial.ESTADO)\n"
    "left join [Municípios] mi on mi.Cidade = docrec.[CidadeIncidênciaISSQN] and mi.UF = docrec.[EstadoIncidênciaISSQN]\n"
    "left join [Municípios] mt on mt.Cidade = cadastro.CIDADE and mt.UF = cadastro.ESTADO\n"
    "where docrec.Tipo = 'Nota de Serviço'\n"
    "and exists (select 1 from DOCRECIT i inner join REF r on r.NUMREF = i.NUMREF where i.NUMINT = docrec.NUMINT)\n"
    "/*Where*/\n"
    "order by docrec.NUMINT";

// The columns of that statement the rules read, as they are spelt there.
const char *const kColunasDosDocumentosDoDanfse[] = {
    "Numint", "Id_Dadosnfe", "CodigoDeVerificacao", "Chave", "DataRecibo", "Numdoc", "serdoc", "DataEmi", "DataComp", "NatOpeNFSE",
    "Vencimento", "Observacao", "Valorlcto", "DescontoIncluido", "TOTITENS", "PIS", "COFINS", "PISRetido", "COFINSRetida",
    "CSLLRetida", "ValorSegSocial", "IRRF", "CidadeDoServico", "CidadeIncidencia", "CodigoMunicipioDoServico",
    "CodigoMunicipioIncidencia", "CodigoMunicipioTomador", "Filial", "RaizCNPJ", "ESTAB", "INCEST", "InscricaoMunicipal",
    "RegimeEspecialTributarioPBH", "OptanteSimplesNacional", "IncentivadorCultural", "CidadeDaFilial", "InscEstDoEstado", "CGC",
    "LimiteMinimo", "IRRFMin", "DespesaDeISS", "CGCCPF", "NOMECAD", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "ESTADO",
    "CEP", "INSCEST", "InscMunicTomador", "TELEFONE", "EMAIL", "DescricaoContagem"};

const char *const kItensDoDanfse =
    "select i.QTDE, i.VALOR, i.ValorBrutoSV, i.DescontoSV, i.ISS, i.[DeduçõesISS] as DeducoesISS, i.COMPLEMENT,\n"
    "i.[ItemListaServiço] as ItemListaDoItem, r.[ItemListaServiço] as ItemListaDoProduto,\n"
    "r.[ItemListaServiçoOutrasCidades] as ItemListaOutrasCidades, r.CNAE, r.CTISS, r.CTISSOutrasCidades,\n"
    "dbo.padright(r.CTISS, 20, ' ') as CTISS20, r.[AlíquotaTributos] as AliquotaTributos, r.cTribNac, r.cTribMun,\n"
    "t.Descricao as DescricaoTribNac\n"
    "from DOCRECIT i inner join REF r on r.NUMREF = i.NUMREF left join cTribNac t on t.CODIGO = r.cTribNac\n"
    "where i.NUMINT = :NUMINT order by i.ID_ITEM";

const char *const kColunasDosItensDoDanfse[] = {
    "QTDE", "VALOR", "ValorBrutoSV", "DescontoSV", "ISS", "DeducoesISS", "COMPLEMENT", "ItemListaDoItem", "ItemListaDoProduto",
    "ItemListaOutrasCidades", "CNAE", "CTISS", "CTISSOutrasCidades", "CTISS20", "AliquotaTributos", "cTribNac", "cTribMun",
    "DescricaoTribNac"};

QVariantMap LinhaLidaDoDanfse(const db::Dataset &d, std::span<const char *const> colunas)
{
    QVariantMap m;
    for (const char *c : colunas)
        if (const db::Field *f = d.findField(QString::fromLatin1(c)))
            m.insert(QString::fromLatin1(c), f->value());
    return m;
}

db::Connection *ConexaoDoDanfse()
{
    return ModuloDados ? &ModuloDados->EmpresaAdm : nullptr;
}

const QRegularExpression &MarcaDoDanfse()
{
    static const QRegularExpression marca(QRegularExpression::escape(QString::fromLatin1(nfe::kMarcaDoFiltroDoDanfse)),
                                          QRegularExpression::CaseInsensitiveOption);
    return marca;
}

}

// ---- the data form ----

TDanfseVisualizacao::TDanfseVisualizacao(QWidget *dono, const QString &nome, const QString &titulo, nfe::FormaDoDanfse forma,
                                         const QString &leiaute)
    : TVisualizacaoDeRelatorioFrp3(dono, nome, QString()), Forma(forma)
{
    setWindowTitle(titulo);
    const bool nacional = Forma == nfe::FormaDoDanfse::Nacional;
    Movimento.setLocal(true);
    for (db::Dataset *d : {&qryMovimento, &qryItens, &Filial, &qryQrCode}) {
        d->setConnection(ConexaoDoDanfse());
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    sql_ = UDoDanfse(kDocumentosDoDanfse)
               .replace(QStringLiteral("/*Colunas*/"),
                        nacional ? QString() : QStringLiteral(",\ndbo.MontaDescricaoServicoNFSeContagem(docrec.NUMINT) as DescricaoContagem"));
    qryMovimento.setSql(sql_);
    qryItens.setSql(UDoDanfse(kItensDoDanfse));
    qryMovimento.setTag(-1);
    qryItens.setTag(-1);
    Filial.setSql(nacional ? UDoDanfse("select f.*, case when f.OptanteSimplesNacional = 'S' then 'Optante pelo Simples nacional' else '-' end "
                                       "as Optante from FILIAL f where f.FILIAL = :Filial")
                           : QStringLiteral("select f.* from FILIAL f where f.FILIAL = :Filial"));
    qryQrCode.setSql(QStringLiteral("select QrCodeNFCe from DOCREC where NUMINT = :NUMINT"));
    for (db::Dataset *d : {&Filial, &qryQrCode, &Vencimentos, &Categorias, &CentrosDeCusto, &CodigoIPI, &CodigosFiscais, &Vendedores, &Contabil})
        d->setMasterSource(&dtsMovimento);
    Consultas << &Movimento << &qryMovimento << &qryItens << &Filial;
    if (nacional)
        Consultas << &qryQrCode;
    else
        qryQrCode.setTag(-1);
    Consultas << &Vencimentos << &Categorias << &CentrosDeCusto << &CodigoIPI << &CodigosFiscais << &Vendedores << &Contabil;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    RenomearDataSetMaster(QStringLiteral("Movimento"));
    Relatorio.addDataset(QStringLiteral("Filial"), Filial);
    if (nacional)
        Relatorio.addDataset(QStringLiteral("QrCode"), qryQrCode);
    nfe::PrepararConjuntosDoDocumento({Vencimentos, Categorias, CentrosDeCusto, CodigoIPI, CodigosFiscais, Vendedores, Contabil}, ConexaoDoDanfse(),
                                      Relatorio);
    // the declared columns, so a model is designed on them before any document is read
    for (const auto &c : nfe::ColunasDoDanfse(Forma))
        Movimento.addField(QString::fromUtf8(c.Nome), c.Tipo);
    PrepararRelatorio();
    CarregarModeloDoPrograma(leiaute, Relatorio);
}

void TDanfseVisualizacao::AplicarCondicao(const TCondicaoParametrizada &condicao)
{
    qryMovimento.close();
    if (condicao.texto.isEmpty()) {
        qryMovimento.setSql(sql_);
        return;
    }
    // in parentheses, so an OR of the operator's cannot widen the statement's own condition
    qryMovimento.setSql(QString(sql_).replace(MarcaDoDanfse(), QStringLiteral("AND (") + condicao.texto + u')'));
    PassarValoresDoFiltro(qryMovimento, condicao);
}

void TDanfseVisualizacao::SelecionarDocumento(qint64 numint)
{
    qryMovimento.close();
    qryMovimento.setSql(nfe::ComCondicaoDoNumeroInterno(sql_));
    qryMovimento.paramByName(QString::fromLatin1(nfe::kParametroDoNumeroInterno)).setValue(numint);
}

void TDanfseVisualizacao::Carregar()
{
    qryMovimento.close();
    qryMovimento.open();
    std::vector<QVariantMap> linhas;
    for (qryMovimento.first(); !qryMovimento.eof(); qryMovimento.next()) {
        const QVariantMap documento = LinhaLidaDoDanfse(qryMovimento, kColunasDosDocumentosDoDanfse);
        qryItens.close();
        qryItens.paramByName(QStringLiteral("NUMINT")).setValue(documento.value(QStringLiteral("Numint")));
        qryItens.open();
        std::vector<QVariantMap> itens;
        for (qryItens.first(); !qryItens.eof(); qryItens.next())
            itens.push_back(LinhaLidaDoDanfse(qryItens, kColunasDosItensDoDanfse));
        linhas.push_back(nfe::LinhaDoDanfse(Forma, documento, itens));
    }
    qryItens.close();
    qryMovimento.close();
    nfe::PreencherConjunto(Movimento, nfe::ColunasDoDanfse(Forma), linhas);
}

TDanfeNFSeVisualizacao::TDanfeNFSeVisualizacao(QWidget *dono)
    : TDanfseVisualizacao(dono, QStringLiteral("DanfeNFSeVisualizacao"),
                          UDoDanfse("Impressão da Nota Fiscal Eletrônica de Serviços - Visualização"), nfe::FormaDoDanfse::Nacional,
                          QStringLiteral("DanfeNFSe"))
{
}

TDanfeNFSeContagemVisualizacao::TDanfeNFSeContagemVisualizacao(QWidget *dono)
    : TDanfseVisualizacao(dono, QStringLiteral("DanfeNFSeContagemVisualizacao"),
                          UDoDanfse("Impressão da Nota Fiscal Eletrônica de Serviços - Visualização"), nfe::FormaDoDanfse::Contagem,
                          QStringLiteral("DanfeNFSeContagem"))
{
}

// ---- the options window ----

TDanfse::TDanfse(QWidget *dono, const QString &identificador, nfe::FormaDoDanfse forma) : TRelatorioFrp3(dono, false), Forma(forma)
{
    setObjectName(identificador);
    setWindowTitle(UDoDanfse("Emissão da Nota Fiscal Eletrônica de Serviços"));
    // an empty result, for the field list; the internal number is the filter's "Interno"
    Campos.setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
    Campos.setSql(QStringLiteral("select DOCREC.NUMINT, DOCREC.NUMDOC, DOCREC.DATAEMI, DOCREC.CLIENTE from DOCREC WHERE NUMINT=-1"));
    RotulosDosCampos.insert(QStringLiteral("NUMINT"), QStringLiteral("Interno"));
    Campos.afterOpen.chain([this](db::Dataset &d) { AplicarRotulos(d); });
    Campos.open();
    if (db::Field *f = Campos.findField(QStringLiteral("NUMINT")))
        f->setDisplayLabel(QStringLiteral("Interno"));
    Inicializar();
    for (QWidget *w : std::initializer_list<QWidget *>{lblOrdem, clbCampos, pnlCampos})
        if (w)
            w->hide();
    btnFiltro->setEnabled(false);
    cbxIgnorarFiltro->setEnabled(false);
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        c->setChecked(true);
    pgnElementos->setEnabled(false);
}

TVisualizacaoDeRelatorio *TDanfse::CriarTelaDeVisualizacao()
{
    if (Forma == nfe::FormaDoDanfse::Contagem)
        return new TDanfeNFSeContagemVisualizacao(ui::mainWindow());
    return new TDanfeNFSeVisualizacao(ui::mainWindow());
}

void TDanfse::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = static_cast<TDanfseVisualizacao *>(ObterTelaDeVisualizacao());
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    tela->AplicarCondicao(texto.isEmpty() ? TCondicaoParametrizada{} : ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras())));
}

void TDanfse::AbrirDataSets()
{
    auto *tela = static_cast<TDanfseVisualizacao *>(ObterTelaDeVisualizacao());
    tela->Carregar();
    if (tela->Movimento.isEmpty()
        && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    TRelatorioFrp3::AbrirDataSets();
}

TDanfeNFSe::TDanfeNFSe(QWidget *dono) : TDanfse(dono, QStringLiteral("DanfeNFSe"), nfe::FormaDoDanfse::Nacional) {}

TDanfeNFSeContagem::TDanfeNFSeContagem(QWidget *dono) : TDanfse(dono, QStringLiteral("DanfeNFSeContagem"), nfe::FormaDoDanfse::Contagem) {}

namespace nfe {

QString FiltroDoDanfse(qint64 numint) { return QStringLiteral("Interno: ") + QString::number(numint); }

namespace {

template <class Janela>
void ImprimirDanfse(qint64 numint)
{
    auto janela = std::make_unique<Janela>(ui::mainWindow());
    janela->memFiltro->setPlainText(FiltroDoDanfse(numint));
    janela->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    janela->edtTitulo->clear();
    ui::runModal(janela.get());
}

}

void ImprimirDanfeNFSe(qint64 numint) { ImprimirDanfse<TDanfeNFSe>(numint); }
void ImprimirDanfeNFSeContagem(qint64 numint) { ImprimirDanfse<TDanfeNFSeContagem>(numint); }

void RegistrarDanfse()
{
    RegistrarCriadorDeForm(QStringLiteral("DanfeNFSeVisualizacao"), [](QObject *dono, QStringList &, const QVariantList &, int) -> QWidget * {
        return new TDanfeNFSeVisualizacao(qobject_cast<QWidget *>(dono));
    });
}

}
