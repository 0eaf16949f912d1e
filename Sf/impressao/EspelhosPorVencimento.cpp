#include "Sf/impressao/EspelhosPorVencimento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/impressao/CamposFTO_p.h"
#include "Sf/impressao/DocumentosDoRelatorio.h"
#include "Sf/impressao/EspelhoDocServicosCopia.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QGridLayout>
#include <QMainWindow>

namespace sf {

QString EventoEmGrupos(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c.mid(0, 2) + u'.' + c.mid(2, 2) + u'.' + c.mid(4, 2);
}

QString DestinoEmGrupos(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c.mid(0, 2) + u'.' + c.mid(2, 2);
}

QString TipoDeConta(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"1")
        return QStringLiteral("Conta corrente");
    if (c == u"2")
        return QString::fromUtf8("Poupança");
    if (c == u"3")
        return QString::fromUtf8("Conta Salário");
    return QStringLiteral("Indefinido");
}

QString FormaDePagamento(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"1")
        return QString::fromUtf8("Título em cobrança");
    if (c == u"2")
        return QString::fromUtf8("Crédito em conta");
    if (c == u"3")
        return QStringLiteral("DOC");
    if (c == u"4")
        return QStringLiteral("Ordem pgto.");
    if (c == u"6")
        return QStringLiteral("Cheque");
    if (c == u"7" || c == u"8")
        return QStringLiteral("TED");
    return QStringLiteral("Indefinido");
}

} // namespace sf

namespace espelhos_por_vencimento {

const QString kValor = QStringLiteral("#,##0.00");

report::Memo &Texto(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto)
{
    return banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
}

QString Moeda(const QString &campo) { return QStringLiteral("[FORMATFLOAT('#,##0.00', [%1])]").arg(campo); }

// The categories and cost centres of a page, each code in its own object for the mask.
void BlocosDeClassificacao(report::Page &pagina, double topo, const QString &proporcao)
{
    report::Band &cabEv = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabCategorias"), QRectF(0, topo, 700, 14));
    cabEv.setDataBand(QStringLiteral("bndCategorias"));
    Texto(cabEv, QStringLiteral("memNaturezaFinanceira"), 0, 0, 300, QStringLiteral("Natureza Financeira"));
    report::Band &ev = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCategorias"), QRectF(0, topo + 16, 700, 13));
    ev.setDataset(QStringLiteral("frpCategorias"));
    Texto(ev, QStringLiteral("lblEvento"), 0, 0, 50, QStringLiteral("Evento :"));
    Texto(ev, QStringLiteral("detCategoria"), 50, 0, 90, QStringLiteral("[frpCategorias.\"contaev\"]"));
    Texto(ev, QStringLiteral("detCategoriaDescricao"), 140, 0, 300, QStringLiteral("[frpCategorias.\"descevento\"]"));
    Texto(ev, QStringLiteral("detCategoriaValor"), 450, 0, 200,
          QStringLiteral("Valor : ") + Moeda(QStringLiteral("frpCategorias.\"valor\"") + proporcao));
    report::Band &cc = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCentroCusto"), QRectF(0, topo + 40, 700, 13));
    cc.setDataset(QStringLiteral("frpCentroCusto"));
    Texto(cc, QStringLiteral("lblDestino"), 0, 0, 50, QStringLiteral("Destino :"));
    Texto(cc, QStringLiteral("detCentroCusto"), 50, 0, 90, QStringLiteral("[frpCentroCusto.\"contacc\"]"));
    Texto(cc, QStringLiteral("detCentroCustoDescricao"), 140, 0, 300, QStringLiteral("[frpCentroCusto.\"a09_descst\"]"));
    Texto(cc, QStringLiteral("detCentroCustoValor"), 450, 0, 200,
          QStringLiteral("Valor : ") + Moeda(QStringLiteral("frpCentroCusto.\"valor\"") + proporcao));
}

QStringList CategoriasDe(const QString &lado)
{
    return {QStringLiteral("select %1EV.contaev, EVENTO.descevento, %1EV.valor from %1EV"
                           " left outer join EVENTO on EVENTO.CONTAEV = %1EV.CONTAEV where %1EV.NUMDOC = :NUMINT order by %1EV.contaev")
                .arg(lado)};
}

QStringList CentrosDeCustoDe(const QString &lado, bool comObra)
{
    const QString obra = comObra ? QStringLiteral(", %1CC.Obra, Obra.Nome as NomeObra").arg(lado) : QString();
    const QString junta = comObra ? QString::fromUtf8(" left outer join Obra on Obra.\"Número\" = %1CC.Obra").arg(lado) : QString();
    return {QStringLiteral("select %1CC.contacc, LCBA9.a09_descst, %1CC.contaev, EVENTO.descevento, %1CC.valor%2 from %1CC"
                           " left outer join LCBA9 on LCBA9.CONTACC = %1CC.CONTACC left outer join EVENTO on EVENTO.CONTAEV = %1CC.CONTAEV%3"
                           " where %1CC.NUMDOC = :NUMINT order by %1CC.ID")
                .arg(lado, obra, junta)};
}

QStringList ItensDaDespesa()
{
    return {QString::fromUtf8("select DOCPAGIT.*, REF.IDENT as \"Serviço\", REF.UNIDADE as unidade, REF.ISS as \"AlíquotaISS\" from DOCPAGIT"
                              " left outer join REF on REF.NUMREF = DOCPAGIT.NUMREF where DOCPAGIT.NUMINT = :NUMINT")};
}

QStringList ISSporAliquotaDaDespesa()
{
    return {QStringLiteral("select REF.ISS as AliquotaISS, sum(cast(DOCPAGIT.VALOR * DOCPAGIT.QTDE * 100 as int) / 100.0) as BaseISS,"),
            QStringLiteral(" sum(cast(coalesce(DOCPAGIT.ISS, 0) * DOCPAGIT.QTDE * 100 as int) / 100.0) as ValorISS"),
            QStringLiteral(" from DOCPAGIT left outer join REF on REF.NUMREF = DOCPAGIT.NUMREF where DOCPAGIT.NUMINT = :NUMINT"),
            QStringLiteral(" group by REF.ISS order by REF.ISS")};
}

QStringList ContabilDaDespesa()
{
    return {QString::fromUtf8("select LCBA2Hdr.Data, LCBA2.* from LCBA2Hdr inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2Hdr.NUMLCT"
                              " where LCBA2Hdr.ChaveDocpag = :NUMINT and LCBA2Hdr.Tipo = 'Provisão' order by LCBA2.ID")};
}

QString Pessoa(const QString &apelido)
{
    return QStringLiteral("%1.NOMECAD, %1.IDENT, %1.CGCCPF, %1.INSCEST, %1.TELEFONE, %1.FAX, %1.ENDERECO, %1.NUMERO as NumeroEndereco,"
                          " %1.COMPLEMENTO as ComplementoEndereco, %1.BAIRRO, %1.CIDADE, %1.ESTADO, %1.CEP, %1.EMAIL")
        .arg(apelido);
}

} // namespace espelhos_por_vencimento

using namespace espelhos_por_vencimento;

TEspelhoCopiaVisualizacao::TEspelhoCopiaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    if (ModuloDados)
        Documentos.setConnection(&ModuloDados->Empresa);
    Documentos.setLockType(db::LockType::ReadOnly);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(std::make_unique<sf::TDocumentosDoRelatorio>(Documentos, [this] { RegistrarNumeracao(); }));
    Consultas.prepend(&Documentos);
    // The document's work, whatever the row.
    if (ModuloDados)
        Obra.setConnection(&ModuloDados->Empresa);
    Obra.setLockType(db::LockType::ReadOnly);
    Obra.setSql(QString::fromUtf8("select Obra.\"Número\", Obra.Nome from Obra where Obra.\"Número\" = :Obra"));
    Obra.setMasterSource(&dtsDocumentos);
    Consultas << &Obra;
    Relatorio.addDataset(QStringLiteral("frpObra"), Obra);
}

void TEspelhoCopiaVisualizacao::Detalhe(db::Dataset &d, const QString &relatorio, const QStringList &sql, bool comMestre)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    if (comMestre)
        d.setMasterSource(&dtsDocumentos);
    if (!Consultas.contains(&d))
        Consultas << &d;
    if (!Relatorio.findDataset(relatorio))
        Relatorio.addDataset(relatorio, d);
}

void TEspelhoCopiaVisualizacao::CodigosComMascara()
{
    sf::CodigosComMascara(Relatorio, Categorias, QStringLiteral("contaev"), CentroCusto, QStringLiteral("contacc"));
}

void sf::CodigosComMascara(report::Report &relatorio, db::Dataset &categorias, const QString &campoCategoria, db::Dataset &centros,
                           const QString &campoCentro)
{
    // The documents' classification columns keep the codes bare: they take the registers' masks.
    const auto mascara = [](db::Dataset &d, const QString &campo, const QString &parametro) {
        d.afterOpen.chain([campo, parametro](db::Dataset &aberta) {
            db::Field *f = aberta.findField(campo);
            if (!ModuloDados || !f || !f->editMask().isEmpty())
                return;
            TInfoCampoDicionario info;
            info.Nome = campo;
            info.Mascara = parametro;
            ModuloDados->AplicarMascaraCampo(*f, &info);
        });
    };
    mascara(categorias, campoCategoria, QStringLiteral("MascEvento"));
    mascara(centros, campoCentro, QStringLiteral("MascCCusto"));
    relatorio.hooks().memoValue = [&categorias, campoCategoria, &centros, campoCentro](report::Run &, report::Memo &memo, QString &texto) {
        const QString nome = memo.name();
        const auto mostrar = [&texto](db::Dataset &d, const QString &campo) {
            if (d.isActive() && !d.eof())
                if (db::Field *f = d.findField(campo))
                    texto = f->displayText();
        };
        if (nome.compare(QLatin1String("detCategoria"), Qt::CaseInsensitive) == 0)
            mostrar(categorias, campoCategoria);
        else if (nome.compare(QLatin1String("detCentroCusto"), Qt::CaseInsensitive) == 0)
            mostrar(centros, campoCentro);
    };
}

void TEspelhoCopiaVisualizacao::RegistrarNumeracao()
{
    if (!RotinaDeRegistro)
        return;
    const int numint = Documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
    // The engine walks the rows once more to count the pages; a document is listed once.
    if (!DocumentosImpressos.contains(numint))
        RotinaDeRegistro(numint, DocumentosImpressos);
}

TEspelhoDespesaCopiaVisualizacao::TEspelhoDespesaCopiaVisualizacao(QWidget *dono) : TEspelhoCopiaVisualizacao(dono)
{
    setObjectName(QStringLiteral("EspelhoDespesaCopiaVisualizacao"));
    setWindowTitle(QString::fromUtf8("Cópia de documento de despesa"));
    Documentos.setSql(QStringList{
        QStringLiteral("select * from (select DOCPAG.*, ") + Pessoa(QStringLiteral("CADASTRO")) + u',',
        QStringLiteral(" ORIGEMREC.TIPO as TipoOrigemRec, ORIGEMREC.NUMINT as NumintOrigemRec, ORIGEMREC.CODDOC as CoddocOrigemRec,"
                       " ORIGEMREC.NUMDOC as NumdocOrigemRec, CLIORIGEM.NOMECAD as NomeOrigemRec,"),
        QStringLiteral(" ORIGEMPAG.TIPO as TipoOrigemPag, ORIGEMPAG.NUMINT as NumintOrigemPag, ORIGEMPAG.CODDOC as CoddocOrigemPag,"
                       " ORIGEMPAG.NUMDOC as NumdocOrigemPag, FORORIGEM.NOMECAD as NomeOrigemPag"),
        QStringLiteral(" from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                       " left outer join DOCREC ORIGEMREC on ORIGEMREC.NUMINT = DOCPAG.DespesaRec"
                       " left outer join TabelasQVR..CADASTRO CLIORIGEM on CLIORIGEM.NUMCAD = ORIGEMREC.CLIENTE"
                       " left outer join DOCPAG ORIGEMPAG on ORIGEMPAG.NUMINT = DOCPAG.DespesaPag"
                       " left outer join TabelasQVR..CADASTRO FORORIGEM on FORORIGEM.NUMCAD = ORIGEMPAG.FORNECEDOR where"),
        QStringLiteral("/*SitImp*/"),
        QStringLiteral(" (DOCPAG.DespesaPag is not null or DOCPAG.DespesaRec is not null)) t"),
        QStringLiteral("/*WHERE*/"),
    });
    LinhaSitImp = 5;
    // What the payable retains or pays of the document it came from, told as the operator reads it.
    db::Field &historico = Documentos.addField(QString::fromUtf8("HistoricoDaDespesa"), db::FieldType::String, 250);
    historico.setKind(db::FieldKind::Calculated);
    Documentos.onCalcFields.set([](db::Dataset &d) {
        const auto texto = [&d](const char *c) { return d.fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
        const bool deReceber = !d.fieldByName(QStringLiteral("DespesaRec")).isNull();
        const QString lado = deReceber ? QStringLiteral("Rec") : QStringLiteral("Pag");
        const auto origem = [&](const char *c) { return texto((QString::fromLatin1(c) + lado).toLatin1().constData()); };
        d.fieldByName(QStringLiteral("HistoricoDaDespesa"))
            .setValue(texto("TIPO") + QStringLiteral(" de ") + origem("TipoOrigem") +
                      (deReceber ? QString::fromUtf8(" a receber nº Interno: ") : QString::fromUtf8(" a pagar nº Interno: ")) +
                      origem("NumintOrigem") + u' ' + origem("CoddocOrigem") + u' ' + origem("NumdocOrigem") + QStringLiteral(" de ") +
                      origem("NomeOrigem"));
    });
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"), {QStringLiteral("select * from DOCPAGVC where NUMINT = :NUMINT order by DATAVENC")});
    Detalhe(Itens, QStringLiteral("frpItens"), ItensDaDespesa());
    Detalhe(ISSporAliquota, QStringLiteral("frpISSporAliquota"), ISSporAliquotaDaDespesa());
    Detalhe(Contabil, QStringLiteral("frpContabil"), ContabilDaDespesa());
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDe(QStringLiteral("DOCPAG")));
    Detalhe(CentroCusto, QStringLiteral("frpCentrosDeCusto"), CentrosDeCustoDe(QStringLiteral("DOCPAG"), true));

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Cópia de documento de despesa"), 700);
    report::Band &doc = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 50, 700, 84));
    doc.setDataset(QStringLiteral("frpCampos"));
    Texto(doc, QStringLiteral("memInterno"), 0, 0, 150, QStringLiteral("Interno [frpCampos.\"NUMINT\"]"));
    Texto(doc, QStringLiteral("memFornecedor"), 150, 0, 550, QStringLiteral("Fornecedor [frpCampos.\"NOMECAD\"]"));
    Texto(doc, QStringLiteral("memEndereco"), 0, 14, 700,
          QStringLiteral("Endereco [frpCampos.\"ENDERECO\"]  Bairro [frpCampos.\"BAIRRO\"]  Cidade [frpCampos.\"CIDADE\"]  CEP [frpCampos.\"CEP\"]"));
    Texto(doc, QStringLiteral("memDocumento"), 0, 28, 700,
          QString::fromUtf8("Doc. [frpCampos.\"CODDOC\"]  Número [frpCampos.\"NUMDOC\"]  Emissão [frpCampos.\"DATAEMI\"]"
                            "  Vencimento [frpCampos.\"DATAVENC\"]"));
    Texto(doc, QStringLiteral("memValores"), 0, 42, 700,
          QStringLiteral("Entrada ") + Moeda(QStringLiteral("frpCampos.\"VALOR\"")) + QStringLiteral("  Valor ") +
              Moeda(QStringLiteral("frpCampos.\"VALORLCTO\"")));
    Texto(doc, QStringLiteral("memHistorico"), 0, 56, 700, QString::fromUtf8("Histórico [frpCampos.\"HistoricoDaDespesa\"]"));
    report::Band &ev = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCategorias"), QRectF(0, 140, 700, 13));
    ev.setDataset(QStringLiteral("frpCategorias"));
    Texto(ev, QStringLiteral("detCategoria"), 0, 0, 100, QStringLiteral("[frpCategorias.\"contaev\"]"));
    Texto(ev, QStringLiteral("detCategoriaDescricao"), 100, 0, 400, QStringLiteral("[frpCategorias.\"descevento\"]"));
    Texto(ev, QStringLiteral("detCategoriaValor"), 500, 0, 150, Moeda(QStringLiteral("frpCategorias.\"valor\"")));
    report::Band &cab = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabCategorias"), QRectF(0, 135, 700, 13));
    cab.setDataBand(QStringLiteral("bndCategorias"));
    Texto(cab, QStringLiteral("memCabCategoria"), 0, 0, 100, QStringLiteral("Categoria"));
    Texto(cab, QStringLiteral("memCabDescricao"), 100, 0, 400, QStringLiteral("Descricao"));
    Texto(cab, QStringLiteral("memCabValor"), 500, 0, 150, QStringLiteral("Valor"));
    report::Band &cabCo = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabContabil"), QRectF(0, 160, 700, 13));
    cabCo.setDataBand(QStringLiteral("bndContabil"));
    Texto(cabCo, QStringLiteral("memCabConta"), 0, 0, 120, QStringLiteral("Conta"));
    Texto(cabCo, QStringLiteral("memCabHistorico"), 120, 0, 380, QString::fromUtf8("Histórico"));
    Texto(cabCo, QStringLiteral("memCabValorCo"), 500, 0, 120, QStringLiteral("Valor"));
    Texto(cabCo, QStringLiteral("memCabDC"), 620, 0, 40, QStringLiteral("D/C"));
    report::Band &co = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndContabil"), QRectF(0, 175, 700, 13));
    co.setDataset(QStringLiteral("frpContabil"));
    Texto(co, QStringLiteral("detConta"), 0, 0, 120, QStringLiteral("[frpContabil.\"A02_CODCTA\"]"));
    Texto(co, QStringLiteral("detHistorico"), 120, 0, 380, QStringLiteral("[frpContabil.\"A02_HISTOR\"]"));
    Texto(co, QStringLiteral("detValor"), 500, 0, 120, Moeda(QStringLiteral("frpContabil.\"A02_VALOR\"")));
    Texto(co, QStringLiteral("detDC"), 620, 0, 40, QStringLiteral("[frpContabil.\"A02_D_C\"]"));
    CodigosComMascara();
}

TEspelhoDespesaVencimentoVisualizacao::TEspelhoDespesaVencimentoVisualizacao(QWidget *dono) : TEspelhoCopiaVisualizacao(dono)
{
    setObjectName(QStringLiteral("EspelhoDespesaVencimentoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Cópia de documento com vencimentos"));
    Documentos.setSql(QStringList{
        QStringLiteral("select * from (select DOCPAG.*, DOCPAG.DespesaPag as \"Número do documento origem\", ") +
            Pessoa(QStringLiteral("CADASTRO")),
        QStringLiteral(" from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR where"),
        QStringLiteral(" (DOCPAG.Tipo = 'Comum' or DOCPAG.Tipo = 'Entrada')) t"),
        QStringLiteral("/*WHERE*/"),
    });
    // The document's own row is its first instalment; the further ones follow it.
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"),
            {QStringLiteral("select CODDOC, NUMDOC, SERDOC, Valor as VALOR, sitpgto as SITPGTO, DATAVENC, datapgto as DATAPGTO, Desconto as DESCONTO,"
                            " Acrescimo as ACRESCIMO, Outros as OUTROS, Valorpago as VALORPAGO from DOCFINO"
                            " where NUMINT = :NUMINT and (Tabela = 'DOCPAG' or Tabela = 'DOCPAGVC') order by Tabela, Id")});
    Detalhe(Itens, QStringLiteral("frpItens"), ItensDaDespesa());
    Detalhe(ISSporAliquota, QStringLiteral("frpISSporAliquota"), ISSporAliquotaDaDespesa());
    Detalhe(Contabil, QStringLiteral("frpContabil"), ContabilDaDespesa());
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDe(QStringLiteral("DOCPAG")));
    Detalhe(CentroCusto, QStringLiteral("frpCentroCusto"), CentrosDeCustoDe(QStringLiteral("DOCPAG"), true));
    Detalhe(Empresa, QStringLiteral("frpEmpresa"), {QStringLiteral("select RAZAO_SOC, CGC, INSCRICAO from PEMPRESA")}, false);

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Cópia de documento com vencimentos"), 700);
    // The document's band prints nothing: each instalment is a page of its own.
    report::Band &doc = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 50, 700, 1));
    doc.setDataset(QStringLiteral("frpCampos"));
    doc.setVisible(false);
    report::Band &lp = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndLiberacao"), QRectF(0, 60, 700, 130));
    lp.setDataset(QStringLiteral("frpVencimentos"));
    lp.setStartNewPage(true);
    Texto(lp, QStringLiteral("memLiberacao"), 0, 0, 400, QString::fromUtf8("Liberação de Pagamento"));
    Texto(lp, QStringLiteral("memLP"), 450, 0, 250, QString::fromUtf8("LP nº : [frpCampos.\"NUMINT\"]"));
    Texto(lp, QStringLiteral("memEmissao"), 0, 14, 300, QStringLiteral("Emitido em: [frpCampos.\"DATAEMI\"]"));
    Texto(lp, QStringLiteral("memVencimento"), 300, 14, 300, QStringLiteral("Vencimento : [frpVencimentos.\"DATAVENC\"]"));
    Texto(lp, QStringLiteral("memDocumento"), 0, 28, 400,
          QString::fromUtf8("Documento : [frpVencimentos.\"CODDOC\"] [frpVencimentos.\"NUMDOC\"]  Série : [frpVencimentos.\"SERDOC\"]"));
    Texto(lp, QStringLiteral("memCredor"), 0, 42, 700, QStringLiteral("CREDOR : [frpCampos.\"NOMECAD\"]"));
    Texto(lp, QStringLiteral("memEnderecoCredor"), 0, 56, 700,
          QStringLiteral("[frpCampos.\"ENDERECO\"] [frpCampos.\"TELEFONE\"] [frpCampos.\"CGCCPF\"] [frpCampos.\"INSCEST\"]"));
    Texto(lp, QStringLiteral("memHistorico"), 0, 70, 700, QString::fromUtf8("Histórico : [frpCampos.\"HISTORICO\"]"));
    Texto(lp, QStringLiteral("memValores"), 0, 84, 700,
          QStringLiteral("Valor ") + Moeda(QStringLiteral("frpVencimentos.\"VALOR\"")) + QStringLiteral("  Desconto : ") +
              Moeda(QStringLiteral("frpVencimentos.\"DESCONTO\"")) + QStringLiteral("  Acrescimo: ") +
              Moeda(QStringLiteral("frpVencimentos.\"ACRESCIMO\"")) + QStringLiteral("  Valor Pago ") +
              Moeda(QStringLiteral("frpVencimentos.\"VALORPAGO\"")));
    Texto(lp, QStringLiteral("memAprovado"), 0, 104, 700,
          QString::fromUtf8("APROVADO   Cheque nº ________   Banco ________   Assinado Por: ______________"));
    report::Band &ev = pagina.addBand(report::BandType::SubdetailData, QStringLiteral("bndCategorias"), QRectF(0, 200, 700, 13));
    ev.setDataset(QStringLiteral("frpCategorias"));
    Texto(ev, QStringLiteral("detCategoria"), 0, 0, 100, QStringLiteral("[frpCategorias.\"contaev\"]"));
    Texto(ev, QStringLiteral("detCategoriaDescricao"), 100, 0, 400, QStringLiteral("[frpCategorias.\"descevento\"]"));
    Texto(ev, QStringLiteral("detCategoriaValor"), 500, 0, 150, Moeda(QStringLiteral("frpCategorias.\"valor\"")));
    report::Band &cab = pagina.addBand(report::BandType::SubdetailHeader, QStringLiteral("bndCabCategorias"), QRectF(0, 195, 700, 13));
    cab.setDataBand(QStringLiteral("bndCategorias"));
    Texto(cab, QStringLiteral("memNatureza"), 0, 0, 300, QStringLiteral("Natureza Financeira"));
    CodigosComMascara();
}

TEspelhoPorVencimentoVisualizacao::TEspelhoPorVencimentoVisualizacao(QWidget *dono, bool receber)
    : TEspelhoCopiaVisualizacao(dono), Receber(receber)
{
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    setObjectName(receber ? QStringLiteral("EspelhoReceberVencimentosVisualizacao") : QStringLiteral("EspelhoComumVencimentosVisualizacao"));
    const QString titulo = receber ? QStringLiteral("Espelho de contas a receber") : QString::fromUtf8("Autorização de pagamento");
    setWindowTitle(titulo);
    QStringList sql{
        QStringLiteral("select * from (select DocFinO.*, DocFinO.VALORLCTO as \"Valor total\", ") + Pessoa(QStringLiteral("CADASTRO")),
    };
    if (receber) {
        sql << QStringLiteral(" from DOCFINO DocFinO left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DocFinO.Numcad where")
            << QStringLiteral("/*Posição 41-SITIMP*/") << QStringLiteral(" DocFinO.Tipo = 'Comum' and DocFinO.fluxo = '+') t");
    } else {
        sql << QStringLiteral(", FORNEC.NOMAGENCIA as AGENCIA, FORNEC.NUMAGENCIA as \"Nº AGENCIA\", FORNEC.ENDAGENCIA, FORNEC.CODBANCO,"
                              " FORNEC.CAMCOMP, FORNEC.CONTABANCO, FORNEC.TIPOCONTA, FORNEC.FormaPagamento")
            << QStringLiteral(" from DOCFINO DocFinO left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DocFinO.Numcad"
                              " left outer join FORNEC on FORNEC.FORNECEDOR = DocFinO.Numcad where")
            << QStringLiteral("/*Posição 41-SITIMP*/")
            << QString::fromUtf8(" DocFinO.Tipo in ('Comum', 'Entrada', 'Nota de Serviço', 'RPA', 'Simples Faturamento', 'Entrada e Serviço')"
                                 " and DocFinO.fluxo = '-') t");
    }
    sql << QStringLiteral("/*WHERE*/");
    Documentos.setSql(sql);
    LinhaSitImp = receber ? 2 : 3;
    if (!receber) {
        for (const char *c : {"Tipo de conta", "Forma pgto"})
            Documentos.addField(QString::fromUtf8(c), db::FieldType::String, 30).setKind(db::FieldKind::Calculated);
        Documentos.onCalcFields.set([](db::Dataset &d) {
            d.fieldByName(QStringLiteral("Tipo de conta")).setValue(sf::TipoDeConta(d.fieldByName(QStringLiteral("TIPOCONTA")).asString()));
            d.fieldByName(QStringLiteral("Forma pgto")).setValue(sf::FormaDePagamento(d.fieldByName(QStringLiteral("FormaPagamento")).asString()));
        });
    }
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDe(lado));
    Detalhe(CentroCusto, QStringLiteral("frpCentroCusto"), CentrosDeCustoDe(lado, !receber));
    Detalhe(Empresa, QStringLiteral("frpEmpresa"), {QStringLiteral("select RAZAO_SOC, CGC, INSCRICAO from PEMPRESA")}, false);

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, titulo, 700);
    report::Band &doc = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 50, 700, 100));
    doc.setDataset(QStringLiteral("frpCampos"));
    doc.setStartNewPage(true);
    Texto(doc, QStringLiteral("memEmpresa"), 0, 0, 450, QStringLiteral("[frpEmpresa.\"RAZAO_SOC\"]"));
    Texto(doc, QStringLiteral("memHoje"), 450, 0, 250, QStringLiteral("Emitido em : [FORMATDATETIME('dd/mm/yyyy', DATE)]"));
    Texto(doc, QStringLiteral("memNumero"), 0, 14, 200, QString::fromUtf8("Número : [frpCampos.\"NUMINT\"]"));
    Texto(doc, QStringLiteral("memEmissao"), 200, 14, 250, QStringLiteral("Emitido em: [frpCampos.\"DATAEMI\"]"));
    Texto(doc, QStringLiteral("memVencimento"), 450, 14, 250, QStringLiteral("Vencimento : [frpCampos.\"DATAVENC\"]"));
    Texto(doc, QStringLiteral("memDocumento"), 0, 28, 700,
          QString::fromUtf8("Documento : [frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"]  Série : [frpCampos.\"SERDOC\"]"));
    Texto(doc, QStringLiteral("memPessoa"), 0, 42, 700,
          (receber ? QStringLiteral("Cliente : ") : QStringLiteral("Fornecedor : ")) + QStringLiteral("[frpCampos.\"NOMECAD\"]"));
    Texto(doc, QStringLiteral("memHistorico"), 0, 56, 700, QString::fromUtf8("Histórico : [frpCampos.\"HISTORICO\"]"));
    Texto(doc, QStringLiteral("memValorLiquido"), 0, 70, 700,
          QString::fromUtf8("Valor líquido : ") + Moeda(QStringLiteral("frpCampos.\"Valor\"")));
    if (!receber)
        Texto(doc, QStringLiteral("memBanco"), 0, 84, 700,
              QStringLiteral("Banco : [frpCampos.\"CODBANCO\"] [frpCampos.\"Nº AGENCIA\"] [frpCampos.\"CONTABANCO\"] [frpCampos.\"Tipo de conta\"]"
                             " [frpCampos.\"Forma pgto\"]"));
    // What the category and the cost centre carry of this instalment.
    BlocosDeClassificacao(pagina, 160,
                          QStringLiteral(" * [frpCampos.\"Valor\"] / [frpCampos.\"Valor total\"]"));
    report::Band &aprovacao = pagina.addBand(report::BandType::MasterFooter, QStringLiteral("bndAprovacao"), QRectF(0, 240, 700, 44));
    aprovacao.setDataBand(QStringLiteral("bndDocumento"));
    Texto(aprovacao, QStringLiteral("memAprovacao1"), 0, 0, 700,
          QString::fromUtf8("Reprogramação :        Feito :        Vencimento :        Conferido :"));
    Texto(aprovacao, QStringLiteral("memAprovacao2"), 0, 14, 700, QStringLiteral("Juros :        Liberado :        OBS.:        CPD:"));
    CodigosComMascara();
}

TEspelhoCopia::TEspelhoCopia(QWidget *dono, const QString &nome, const QString &titulo, bool registra, const QString &tabela, bool memoria,
                             std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)),
      updDocfin(QStringLiteral("update %1 set sitimp='J' where numint in").arg(tabela)), Tabela(tabela), ComMemoria(memoria)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    const QString pessoa = tabela == u"DOCREC" ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    Campos.setSql(QStringList{
        QStringLiteral("select * from (select %1.NUMINT, %1.CODDOC, %1.NUMDOC, %1.SERDOC, %1.%2, %1.OPERACAO, %1.DATAEMI, %1.VALOR,"
                       " %1.DATAVENC, %1.VALORLCTO, %1.LOCAL, %1.Obra, %1.HISTORICO, CADASTRO.NOMECAD, CADASTRO.CGCCPF")
            .arg(tabela, pessoa),
        QStringLiteral(" from %1 left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = %1.%2 where %1.numint is null) t")
            .arg(tabela, pessoa),
    });
    Campos.open();
    if (registra) {
        cbxSoNaoImpresso = new QCheckBox(QString::fromUtf8("Só os não impressos"), pgnOpcoes);
        cbxSoNaoImpresso->setObjectName(QStringLiteral("cbxSoNaoImpresso"));
        cbxRegistrarImpressao = new QCheckBox(QString::fromUtf8("Registrar impressão"), pgnOpcoes);
        cbxRegistrarImpressao->setObjectName(QStringLiteral("cbxRegistrarImpressao"));
        // Shown only by a stored screen change.
        cbxRegistrarImpressao->hide();
        if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
            grade->addWidget(cbxSoNaoImpresso, 4, 0);
            grade->addWidget(cbxRegistrarImpressao, 5, 0);
        }
        if (memoria) {
            MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
            MemoriaLocal.addBoolean(QStringLiteral("cbxSoNaoImpresso.Checked"), [this] { return cbxSoNaoImpresso->isChecked(); },
                                    [this](bool v) { cbxSoNaoImpresso->setChecked(v); });
            MemoriaLocal.addBoolean(QStringLiteral("cbxRegistrarImpressao.Checked"), [this] { return cbxRegistrarImpressao->isChecked(); },
                                    [this](bool v) { cbxRegistrarImpressao->setChecked(v); });
        }
    }
    if (pnlCampos)
        pnlCampos->hide();
    Inicializar();
}

void TEspelhoCopia::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    if (ComMemoria && cbxSoNaoImpresso) {
        MemoriaLocal.setFormName(objectName());
        MemoriaLocal.restore();
    }
}

void TEspelhoCopia::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    if (ComMemoria && cbxSoNaoImpresso) {
        MemoriaLocal.setFormName(objectName());
        MemoriaLocal.save();
    }
}

TEspelhoCopiaVisualizacao *TEspelhoCopia::Tela() const { return qobject_cast<TEspelhoCopiaVisualizacao *>(TelaDeVisualizacao); }

void TEspelhoCopia::AdicionarNumeroImpresso(int numint, QList<int> &lista) { lista << numint; }

void TEspelhoCopia::PrepararTelaDeVisualizacao()
{
    TEspelhoCopiaVisualizacao *tela = Tela();
    if (!tela || !cbxSoNaoImpresso || tela->LinhaSitImp < 0)
        return;
    if (cbxSoNaoImpresso->isChecked() && !cbxSoNaoImpresso->isHidden()) {
        // The by-due-date copies read the view; the expense copy its table.
        const QString coluna = tela->Documentos.sql().join(u'\n').contains(QLatin1String("DocFinO.*"))
                                   ? QStringLiteral("DocFinO.SITIMP")
                                   : Tabela + QStringLiteral(".SITIMP");
        tela->Documentos.setSqlLine(tela->LinhaSitImp, QStringLiteral(" %1 = 'I' and").arg(coluna));
    }
}

void TEspelhoCopia::AntesDeImprimir()
{
    TEspelhoCopiaVisualizacao *tela = Tela();
    if (!tela || !cbxRegistrarImpressao)
        return;
    tela->DocumentosImpressos.clear();
    if (cbxRegistrarImpressao->isChecked() && !cbxRegistrarImpressao->isHidden())
        tela->RotinaDeRegistro = &TEspelhoCopia::AdicionarNumeroImpresso;
}

void TEspelhoCopia::AposImprimir(bool ok)
{
    TEspelhoCopiaVisualizacao *tela = Tela();
    if (!tela || !tela->RotinaDeRegistro)
        return;
    tela->RotinaDeRegistro = nullptr;
    const QList<int> impressos = std::exchange(tela->DocumentosImpressos, {});
    if (!ok || impressos.isEmpty())
        return;
    if (Perguntar(QString::fromUtf8("Registrar a impressão dos documentos ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    // One bound statement per document of this run in one transaction, not a list pasted into the text.
    sf::RegistrarImpressao(ModuloDados->Empresa, Tabela, impressos);
}

TEspelhoDespesaCopia::TEspelhoDespesaCopia(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEspelhoCopia(dono, QStringLiteral("EspelhoDespesaCopia"), QString::fromUtf8("Emissão de cópia de documento de despesa"), true,
                    QStringLiteral("DOCPAG"), false, std::move(solicitante))
{
    PermiteFTO = true;
    TipoFTO = 1;
}

TEspelhoDespesaCopia::~TEspelhoDespesaCopia() = default;

TVisualizacaoDeRelatorio *TEspelhoDespesaCopia::CriarTelaDeVisualizacao() { return new TEspelhoDespesaCopiaVisualizacao(ui::mainWindow()); }

namespace {

using sf::fto::ColunaFTO;
const ColunaFTO kCategoriasDaDespesaFTO[] = {{"CONTAEV", 'C', 20, 0, "contaev"}, {"DESCEVENT", 'C', 50, 0, "descevento"},
                                             {"VALOREV", 'N', 14, 2, "valor"}};
const ColunaFTO kContabilDaDespesaFTO[] = {{"A02_NUMLC", 'N', 6, 0, "A02_NUMLCT"}, {"DATA", 'D', 8, 0, "Data"},
                                           {"A02_CODCT", 'C', 30, 0, "A02_CODCTA"}, {"A02_HISTO", 'C', 60, 0, "A02_HISTOR"},
                                           {"A02_D_C", 'C', 1, 0, "A02_D_C"},       {"A02_VALOR", 'N', 15, 2, "A02_VALOR"}};
const ColunaFTO kVencimentosDaDespesaFTO[] = {{"DATAVENC", 'D', 8, 0, "DATAVENC"}, {"VALOR", 'N', 14, 2, "VALOR"},
                                              {"SITPGTO", 'C', 1, 0, "SITPGTO"},   {"DATAPGTO", 'D', 8, 0, "DATAPGTO"},
                                              {"VALORPAGO", 'N', 14, 2, "VALORPAGO"}};
const ColunaFTO kISSDaDespesaFTO[] = {{"ALIQUOTAI", 'N', 8, 2, "AliquotaISS"}, {"BASEISS", 'N', 14, 2, "BaseISS"},
                                      {"VALORISS", 'N', 14, 2, "ValorISS"}};

} // namespace

void TEspelhoDespesaCopia::PrepararFTO()
{
    auto *tela = qobject_cast<TEspelhoDespesaCopiaVisualizacao *>(Tela());
    if (!tela) {
        TEspelhoCopia::PrepararFTO();
        return;
    }
    for (auto *campos : {&camposEV_, &camposCO_, &camposVC_, &camposIS_})
        campos->clear();
    sf::fto::CriarCamposFTO(camposEV_, kCategoriasDaDespesaFTO);
    sf::fto::CriarCamposFTO(camposCO_, kContabilDaDespesaFTO);
    sf::fto::CriarCamposFTO(camposVC_, kVencimentosDaDespesaFTO);
    sf::fto::CriarCamposFTO(camposIS_, kISSDaDespesaFTO);
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFIN"), tela->Documentos);
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFINIT"), tela->Itens);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINEV"), camposEV_);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINCO"), camposCO_);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINVC"), camposVC_);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINIS"), camposIS_);
    const QString nome = edtModelo->currentText();
    if (Modelos.Localizar(nome) && Modelos.Tipo(nome) == TipoModeloFTO) {
        QString texto = AnsiParaTexto(Modelos.Modelo(nome));
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = texto.split(u'\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        ImpressaoFTO->DefinirModelo(linhas);
    }
}

void TEspelhoDespesaCopia::ImprimirRegistrosFTO()
{
    auto *tela = qobject_cast<TEspelhoDespesaCopiaVisualizacao *>(Tela());
    if (!tela) {
        TEspelhoCopia::ImprimirRegistrosFTO();
        return;
    }
    auto evolucao = std::make_unique<TEvolucao>(QApplication::activeWindow());
    evolucao->LiberarAoFechar = false;
    const auto cancelado = [&] { return evolucao->Cancelado() || (CancelarFTO && CancelarFTO()); };
    try {
        evolucao->DefinirFase(QStringLiteral("Aguarde..."));
        evolucao->Iniciar();
        // the work files take their fields from the open documents and items
        db::Dataset &documentos = tela->Documentos;
        for (db::Dataset *d : {&documentos, &tela->Itens})
            if (!d->isActive())
                d->open();
        ImpressaoFTO->Iniciar(Fonte, LinhasFTO, ColunasFTO, DestinoFTO, ImpressaoDiretaFTO, StringInicialFTO, windowTitle(),
                              ColunasPorPaginaFTO, AvancoFTO, MargemSuperiorFTO, cbxImpressora->currentText());
        bool parar = false;
        for (documentos.first(); !documentos.eof() && !parar; documentos.next()) {
            evolucao->DefinirFase(QStringLiteral("Imprimindo ") + documentos.fieldByName(QStringLiteral("CODDOC")).asString() + u' ' +
                                  documentos.fieldByName(QStringLiteral("NUMDOC")).asString() + u' ' +
                                  documentos.fieldByName(QStringLiteral("SERDOC")).asString() + QStringLiteral("..."));
            QApplication::processEvents();
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINEV"), tela->Categorias, kCategoriasDaDespesaFTO);
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINCO"), tela->Contabil, kContabilDaDespesaFTO);
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINVC"), tela->Vencimentos, kVencimentosDaDespesaFTO);
            sf::fto::PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINIS"), tela->ISSporAliquota, kISSDaDespesaFTO);
            ImpressaoFTO->IniciarDocumento();
            db::Dataset &itens = tela->Itens;
            if (!itens.isActive())
                itens.open();
            // a cancel is heard after the item being printed; its document is still closed
            for (itens.first(); !itens.eof() && !parar; itens.next()) {
                ImpressaoFTO->ImprimirItem();
                parar = cancelado();
            }
            ImpressaoFTO->FinalizarDocumento();
            parar = parar || cancelado();
        }
        if (!parar)
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        ImpressaoFTO->Finalizar();
        evolucao->Terminar(false);
    } catch (const EAbort &) {
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        evolucao->Terminar(false);
        MostrarExcecaoPadrao(e);
    }
}

void TEspelhoDespesaCopia::FinalizarImpressaoFTO()
{
    TEspelhoCopia::FinalizarImpressaoFTO();
    for (auto *campos : {&camposEV_, &camposCO_, &camposVC_, &camposIS_})
        campos->clear();
}

TEspelhoDespesaVencimento::TEspelhoDespesaVencimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEspelhoCopia(dono, QStringLiteral("EspelhoDespesaVencimento"), QString::fromUtf8("Emissão de cópia de documento com vencimentos"),
                    false, QStringLiteral("DOCPAG"), false, std::move(solicitante))
{
}

TVisualizacaoDeRelatorio *TEspelhoDespesaVencimento::CriarTelaDeVisualizacao()
{
    return new TEspelhoDespesaVencimentoVisualizacao(ui::mainWindow());
}

TEspelhoComumVencimentos::TEspelhoComumVencimentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEspelhoCopia(dono, QStringLiteral("EspelhoComumVencimentos"), QString::fromUtf8("Cópia de documento a pagar por vencimento"), true,
                    QStringLiteral("DOCPAG"), true, std::move(solicitante))
{
}

TVisualizacaoDeRelatorio *TEspelhoComumVencimentos::CriarTelaDeVisualizacao()
{
    return new TEspelhoComumVencimentosVisualizacao(ui::mainWindow());
}

TEspelhoReceberVencimentos::TEspelhoReceberVencimentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEspelhoCopia(dono, QStringLiteral("EspelhoReceberVencimentos"), QString::fromUtf8("Cópia de documento a receber por vencimento"), true,
                    QStringLiteral("DOCREC"), true, std::move(solicitante))
{
}

TVisualizacaoDeRelatorio *TEspelhoReceberVencimentos::CriarTelaDeVisualizacao()
{
    return new TEspelhoReceberVencimentosVisualizacao(ui::mainWindow());
}

void AbrirEspelhoDespesaCopia(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDespesaCopia(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEspelhoDespesaVencimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDespesaVencimento(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEspelhoComumVencimentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoComumVencimentos(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEspelhoReceberVencimentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoReceberVencimentos(ui::mainWindow(), std::move(solicitante)));
}
