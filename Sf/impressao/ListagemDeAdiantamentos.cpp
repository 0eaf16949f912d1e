/*
 * Prints a list of advances, to suppliers or from customers, each with its forecast write-offs,
 * the uses already made of it and the remaining balance. The options window holds the side and the
 * situation as radio buttons and keeps both choices in the registry. The preview form owns three
 * datasets, where forecasts and uses follow the current advance through NUMINT, and lays out the
 * report bands over them. Its SQL is written for payables. Before a run, the options window adds
 * the situation condition and then turns the text to the chosen side, so conditions must be in
 * place before the tables are renamed.
 */
#include "Sf/impressao/ListagemDeAdiantamentos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMainWindow>
#include <QRadioButton>
#include <QVBoxLayout>

namespace listagem_de_adiantamentos {

const int kLinhaFiltroBaixa = 3;

// Replaces plain text in any letter case, not whole words. So DOCPAG also turns inside DOCPAGBA,
// giving DOCRECBA, and inside the quoted argument of a function call.
void TrocarEmTodasAsLinhas(db::Dataset &d, const QString &de, const QString &para)
{
    // The lines are edited in a copy and handed back through setSql, with their number and order
    // unchanged, so line positions stay valid.
    QStringList sql = d.sql();
    for (QString &linha : sql)
        linha.replace(de, para, Qt::CaseInsensitive);
    d.setSql(sql);
}

// The uses of an advance of `lado`: the instalments of its side that drew on it and, once it is
// written off, the balance written off to the counter-document of the other side.
QStringList Baixas(const QString &lado, const QString &outro, bool contraObrigatoria)
{
    // Both halves must return the same ten columns in the same order, as the union requires. Ordem
    // is 0 for instalments and 1 for the written-off balance, which therefore comes last. With a
    // left outer join a written-off advance gives its balance row even without a counter-document;
    // with an inner join that row needs one.
    return {
        QStringLiteral("select %1.TIPO, %1.DATAEMI, %1.NUMINT, %1.CODDOC, %1.NUMDOC, %1.SERDOC, %1VC.VALOR, %1VC.DATAPGTO, 0 as Ordem,"
                       " %1VC.Id as Sequencia from %1VC inner join %1 on %1.NUMINT = %1VC.NUMINT where %1VC.NUMADT = :NUMINT")
            .arg(lado),
        QStringLiteral("union all select 'Baixa de saldo', CONTRA.DATAEMI, CONTRA.NUMINT, CONTRA.CODDOC, CONTRA.NUMDOC, CONTRA.SERDOC,"
                       " dbo.ObterSaldoBaixaAdiantamento('%1', ADT.NUMINT), CONTRA.DATAPGTO, 1, 0 from %1 ADT")
            .arg(lado),
        QStringLiteral(" %1 join %2 CONTRA on CONTRA.NUMINT = ADT.Id_PGRCGeradoAdt where ADT.NUMINT = :NUMINT and ADT.SITADT = 'B'")
            .arg(contraObrigatoria ? QStringLiteral("inner") : QStringLiteral("left outer"), outro),
        QStringLiteral("order by Ordem, Sequencia"),
    };
}

// Wraps a whole report expression, which may be a field, a SUM or a subtraction, so that the
// result is formatted once, after the arithmetic.
QString Moeda(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(expressao); }

// Adds a 12-high text at the top of the band. The memo is returned by reference so that Negrito
// can be applied around the call.
report::Memo &Texto(report::Band &banda, const char *nome, double x, double largura, const QString &texto, bool direita = false)
{
    report::Memo &m = banda.addMemo(QString::fromLatin1(nome), QRectF(x, 0, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

report::Memo &Negrito(report::Memo &m)
{
    // The font is changed in a copy and set back, so the memo keeps its family and size.
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

} // namespace listagem_de_adiantamentos

using namespace listagem_de_adiantamentos;

// The two texts of uses are built once and chosen per run. The function is called with its
// namespace because inside this class the name Baixas means the dataset. Payables accept a
// written-off balance without a counter-document; receivables require the document.
TListagemDeAdiantamentosVisualizacao::TListagemDeAdiantamentosVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono),
      BaixaPagar(listagem_de_adiantamentos::Baixas(QStringLiteral("DOCPAG"), QStringLiteral("DOCREC"), false)),
      BaixaReceber(listagem_de_adiantamentos::Baixas(QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"), true))
{
    setObjectName(QStringLiteral("ListagemDeAdiantamentosVisualizacao"));
    setWindowTitle(QStringLiteral("Listagem de adiantamentos"));
    // Without ModuloDados the form is still built, but its datasets get no connection here. The
    // connection to Empresa is set after LigarDataSet, so it is the one that stands.
    for (db::Dataset *d : {&Adiantamentos, &Previsoes, &Baixas}) {
        // The registration table is named by the company's general database.
        if (ModuloDados) {
            ModuloDados->LigarDataSet(*d);
            d->setConnection(&ModuloDados->Empresa);
        }
        d->setLockType(db::LockType::ReadOnly);
    }
    // The join sits inside the derived table t, so a condition placed at the last line sees the
    // document and registration columns as columns of one table. The situation condition goes
    // inside, where DOCPAG can still be named. The left outer join keeps advances whose supplier
    // has no registration.
    Adiantamentos.setSql(QStringList{
        QStringLiteral("select * from (select DOCPAG.*, CADASTRO.NUMCAD, CADASTRO.NOMECAD, CADASTRO.IDENT from DOCPAG"),
        QStringLiteral(" left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"),
        QStringLiteral(" where DOCPAG.TIPO = 'Adiantamento'"),
        QStringLiteral("/*Filtro baixa*/"),
        QStringLiteral(") t"),
        QStringLiteral("/*WHERE*/"),
    });
    // NUMINT comes from the current advance through the master source set next. The table name
    // contains DOCPAG, so the change of side reaches it too.
    Previsoes.setSql(QStringList{QStringLiteral("select DATA, VALOR from DOCPAGBA where NUMINT = :NUMINT order by DATA, id_ba")});
    Previsoes.setMasterSource(&dtsAdiantamentos);
    Baixas.setSql(BaixaPagar);
    Baixas.setMasterSource(&dtsAdiantamentos);
    // A union's columns carry no declared type: the values are given theirs.
    Baixas.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    Baixas.addField(QStringLiteral("NUMINT"), db::FieldType::Integer);
    // A use without a document has no dates: they print empty.
    for (const char *c : {"DATAEMI", "DATAPGTO"})
        Baixas.addField(QString::fromLatin1(c), db::FieldType::DateTime).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // What a use is: its kind, the internal number when there is a document, and the document.
    Baixas.addField(QStringLiteral("Documento"), db::FieldType::String, 120).setKind(db::FieldKind::Calculated);
    // Builds the text of a use from its trimmed parts. TIPO "Nota", NUMINT 1234 and document parts
    // "NF", "55" and "1" give "Nota N° Int. 1234 - NF551". A balance written off without a
    // document gives "Baixa de saldo - ".
    Baixas.onCalcFields.set([](db::Dataset &d) {
        const auto texto = [&d](const char *c) { return d.fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
        QString s = texto("TIPO");
        if (const int numint = d.fieldByName(QStringLiteral("NUMINT")).asInteger(); numint > 0)
            s += QString::fromUtf8(" N° Int. ") + QString::number(numint);
        s += QStringLiteral(" - ") + texto("CODDOC") + texto("NUMDOC") + texto("SERDOC");
        d.fieldByName(QStringLiteral("Documento")).setValue(s);
    });
    // The name is released before it is bound to Adiantamentos, because the master band and the
    // expressions below read the advances as frpCampos.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Adiantamentos);
    Relatorio.addDataset(QStringLiteral("frpPrevisoes"), Previsoes);
    Relatorio.addDataset(QStringLiteral("frpBaixas"), Baixas);
    Consultas << &Adiantamentos << &Previsoes << &Baixas;

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QStringLiteral("Listagem de adiantamentos"), 700);
    // The options line exists when the page has a title band. AplicarFiltroNaQueryPrincipal tests
    // the pointer before writing the chosen side in it.
    if (report::Band *titulo = pagina.findBand(QStringLiteral("bndTitulo"))) {
        titulo->setBounds(QRectF(0, 20, 700, 34));
        memOpcoes = &titulo->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 700, 12), QString());
        memOpcoes->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The column edges 0, 250, 500 and 590 add up to the 700 page width and are repeated in the
    // advance band, and the last one in the summary. Moving a column means changing them together.
    report::Band &cab = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 58, 700, 14));
    Negrito(Texto(cab, "CabDocumento", 0, 250, QString::fromUtf8(" N° Int. / Documento")));
    Negrito(Texto(cab, "CabPessoa", 250, 250, QStringLiteral("Pessoa")));
    Negrito(Texto(cab, "CabPagamento", 500, 90, QStringLiteral("Pagamento")));
    Negrito(Texto(cab, "CabValor", 590, 110, QStringLiteral("Valor"), true));

    report::Band &adt = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndAdiantamento"), QRectF(0, 80, 700, 14));
    adt.setDataset(QStringLiteral("frpCampos"));
    Texto(adt, "DetDocumento", 0, 250,
          QString::fromUtf8(" N° Int.: [frpCampos.\"NUMINT\"] - [frpCampos.\"CODDOC\"][frpCampos.\"NUMDOC\"][frpCampos.\"SERDOC\"]"));
    Texto(adt, "DetPessoa", 250, 250, QStringLiteral("[frpCampos.\"NUMCAD\"] - [frpCampos.\"NOMECAD\"]"));
    Texto(adt, "DetPagamento", 500, 90, QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"DATAPGTO\"])]"));
    Texto(adt, "DetValor", 590, 110, Moeda(QStringLiteral("[frpCampos.\"VALORPAGO\"]")), true);

    report::Band &cabPrev = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabPrevisoes"), QRectF(0, 100, 700, 28));
    // The link is by band name, so the header can be tied to bndPrevisoes before that band is
    // added.
    cabPrev.setDataBand(QStringLiteral("bndPrevisoes"));
    cabPrev.addMemo(QStringLiteral("memPrevisoes"), QRectF(20, 0, 300, 12), QString::fromUtf8("Previsões de baixa"));
    cabPrev.addMemo(QStringLiteral("CabPrevData"), QRectF(20, 14, 100, 12), QStringLiteral(" Data"));
    cabPrev.addMemo(QStringLiteral("CabPrevValor"), QRectF(120, 14, 100, 12), QStringLiteral("Valor"));
    report::Band &prev = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndPrevisoes"), QRectF(0, 130, 700, 13));
    prev.setDataset(QStringLiteral("frpPrevisoes"));
    prev.addMemo(QStringLiteral("DetPrevData"), QRectF(20, 0, 100, 12), QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpPrevisoes.\"DATA\"])]"));
    prev.addMemo(QStringLiteral("DetPrevValor"), QRectF(120, 0, 100, 12), Moeda(QStringLiteral("[frpPrevisoes.\"VALOR\"]")));

    report::Band &cabBx = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabBaixas"), QRectF(0, 150, 700, 28));
    cabBx.setDataBand(QStringLiteral("bndBaixas"));
    // Set on the heading as well as on the data band, so an advance without uses keeps its column
    // titles.
    cabBx.setPrintIfEmpty(true);
    cabBx.addMemo(QStringLiteral("memBaixas"), QRectF(20, 0, 300, 12), QStringLiteral("Baixas efetuadas"));
    cabBx.addMemo(QStringLiteral("CabBxDocumento"), QRectF(20, 14, 380, 12), QStringLiteral(" Documento"));
    cabBx.addMemo(QStringLiteral("CabBxEmissao"), QRectF(400, 14, 100, 12), QString::fromUtf8("Emissão"));
    cabBx.addMemo(QStringLiteral("CabBxValor"), QRectF(500, 14, 100, 12), QStringLiteral("Valor"));
    report::Band &bx = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndBaixas"), QRectF(0, 180, 700, 13));
    bx.setDataset(QStringLiteral("frpBaixas"));
    // An advance never used still shows its balance.
    bx.setPrintIfEmpty(true);
    bx.addMemo(QStringLiteral("DetBxDocumento"), QRectF(20, 0, 380, 12), QStringLiteral("[frpBaixas.\"Documento\"]"));
    bx.addMemo(QStringLiteral("DetBxEmissao"), QRectF(400, 0, 100, 12), QStringLiteral("[frpBaixas.\"DATAEMI\"]"));
    bx.addMemo(QStringLiteral("DetBxValor"), QRectF(500, 0, 100, 12), Moeda(QStringLiteral("[frpBaixas.\"VALOR\"]")));
    // The footer totals the uses of one advance and takes them from its VALORLCTO. With 1000
    // posted, uses of 700 and a written-off balance of 300, the total is 1000 and the balance 0;
    // without the write-off they are 700 and 300.
    report::Band &rodBx = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndRodapeBaixas"), QRectF(0, 196, 700, 30));
    rodBx.setDataBand(QStringLiteral("bndBaixas"));
    rodBx.addMemo(QStringLiteral("memTotalBaixas"), QRectF(20, 0, 480, 12), QStringLiteral("Total das baixas:"));
    rodBx.addMemo(QStringLiteral("TotalBaixas"), QRectF(500, 0, 100, 12), Moeda(QStringLiteral("SUM([frpBaixas.\"VALOR\"], bndBaixas)")));
    rodBx.addMemo(QStringLiteral("memSaldo"), QRectF(20, 14, 480, 12), QStringLiteral("Saldo do adiantamento:"));
    rodBx.addMemo(QStringLiteral("Saldo"), QRectF(500, 14, 100, 12),
                  Moeda(QStringLiteral("[frpCampos.\"VALORLCTO\"] - SUM([frpBaixas.\"VALOR\"], bndBaixas)")));

    // Sums VALORPAGO over the advance band, so each advance counts once, however many forecasts or
    // uses it has.
    report::Band &resumo = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 240, 700, 14));
    Negrito(Texto(resumo, "TotalPago", 590, 110, Moeda(QStringLiteral("SUM([frpCampos.\"VALORPAGO\"], bndAdiantamento)")), true));
}

TListagemDeAdiantamentos::TListagemDeAdiantamentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeAdiantamentos"));
    setWindowTitle(QStringLiteral("Listagem de adiantamentos"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The condition matches no numbered document, so opening gives the columns without loading
    // documents. They carry the payable names, which is why the filter text also has to be turned
    // for receivables.
    Campos.setSql(QStringLiteral("select NUMINT, FORNECEDOR, NUMDOC, CODDOC, SERDOC, DATAEMI, DATAPGTO from DOCPAG where numint is null"));
    Campos.open();
    // Each set of radio buttons has its own group box as parent. Qt makes buttons with the same
    // parent exclusive, so choosing a side does not clear the situation.
    gbxTipo = new QGroupBox(QStringLiteral("Tipo"), pgnOpcoes);
    gbxTipo->setObjectName(QStringLiteral("gbxTipo"));
    auto *lt = new QVBoxLayout(gbxTipo);
    rbPgto = new QRadioButton(QStringLiteral("Pgto"), gbxTipo);
    rbRcto = new QRadioButton(QStringLiteral("Rcto"), gbxTipo);
    lt->addWidget(rbPgto);
    lt->addWidget(rbRcto);
    rbPgto->setChecked(true);
    rdbSituacao = new QGroupBox(QString::fromUtf8("Situação"), pgnOpcoes);
    rdbSituacao->setObjectName(QStringLiteral("rdbSituacao"));
    auto *ls = new QVBoxLayout(rdbSituacao);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), rdbSituacao);
    rbNaoBaixados = new QRadioButton(QString::fromUtf8("Não Baixados"), rdbSituacao);
    rbSaldoParcial = new QRadioButton(QStringLiteral("Com Saldo Parcial"), rdbSituacao);
    rbBaixados = new QRadioButton(QStringLiteral("Baixados"), rdbSituacao);
    for (QRadioButton *b : {rbTodos, rbNaoBaixados, rbSaldoParcial, rbBaixados})
        ls->addWidget(b);
    rbTodos->setChecked(true);
    // The boxes are placed when the options page has a grid layout; otherwise they remain its
    // children without a cell.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(gbxTipo, 4, 0);
        grade->addWidget(rdbSituacao, 5, 0);
    }
    if (pnlCampos)
        pnlCampos->hide();
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // A stored 1 selects Rcto and any other number Pgto, so an unexpected value still leaves a
    // side chosen.
    MemoriaLocal.addInteger(QStringLiteral("gbxTipo.ItemIndex"), [this] { return Tipo(); },
                            [this](int v) { (v == 1 ? rbRcto : rbPgto)->setChecked(true); });
    MemoriaLocal.addInteger(QStringLiteral("rdbSituacao.ItemIndex"), [this] { return Situacao(); }, [this](int v) {
        const QList<QRadioButton *> botoes{rbTodos, rbNaoBaixados, rbSaldoParcial, rbBaixados};
        botoes.value(v, rbTodos)->setChecked(true);
    });
    // Comes last, when the buttons and the MemoriaLocal entries exist. Called from this
    // constructor, virtual methods reach the overrides of this class, which they would not from
    // the base constructor.
    Inicializar();
}

int TListagemDeAdiantamentos::Tipo() const { return rbRcto->isChecked() ? 1 : 0; }

// Returns 0 to 3 in the order of the buttons. The number is both the stored value and the case
// chosen in AplicarFiltroNaQueryPrincipal, so renumbering it changes the meaning of saved choices.
int TListagemDeAdiantamentos::Situacao() const
{
    if (rbNaoBaixados->isChecked())
        return 1;
    if (rbSaldoParcial->isChecked())
        return 2;
    if (rbBaixados->isChecked())
        return 3;
    return 0;
}

void TListagemDeAdiantamentos::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    // Restoring and saving use the object name as the key, so renaming the window loses the
    // choices already saved.
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TListagemDeAdiantamentos::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// Gives null when there is no preview form or it is of another class, so callers test the result.
TListagemDeAdiantamentosVisualizacao *TListagemDeAdiantamentos::Tela() const
{
    return qobject_cast<TListagemDeAdiantamentosVisualizacao *>(TelaDeVisualizacao);
}

TVisualizacaoDeRelatorio *TListagemDeAdiantamentos::CriarTelaDeVisualizacao()
{
    return new TListagemDeAdiantamentosVisualizacao(ui::mainWindow());
}

QString TListagemDeAdiantamentos::DescricaoDasOpcoes()
{
    return Tipo() == 1 ? QStringLiteral("Adiantamentos de clientes") : QStringLiteral("Adiantamentos a fornecedores");
}

void TListagemDeAdiantamentos::AplicarFiltroNaQueryPrincipal()
{
    // The base filter goes in first, so that the renaming below also covers its text.
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
    TListagemDeAdiantamentosVisualizacao *tela = Tela();
    if (!tela)
        return;
    // Written with the payable names, like the rest of the query; the renaming below turns both
    // the table and the quoted side.
    const QString saldo = QStringLiteral("dbo.ObterSaldoAdiantamento('DOCPAG', DOCPAG.NUMINT)");
    QString condicao;
    switch (Situacao()) {
    case 1:
        condicao = QStringLiteral(" and %1 = DOCPAG.VALORLCTO").arg(saldo);
        break;
    case 2:
        condicao = QStringLiteral(" and %1 > 0 and %1 < DOCPAG.VALORLCTO").arg(saldo);
        break;
    case 3:
        condicao = QStringLiteral(" and %1 = 0").arg(saldo);
        break;
    default:
        break;
    }
    if (!condicao.isEmpty())
        tela->Adiantamentos.setSqlLine(kLinhaFiltroBaixa, condicao);
    // Each run reads only the tables of the chosen side, in the filter too.
    const bool receber = Tipo() == 1;
    // For payables the replacement runs the other way: it changes nothing in the constructor's
    // text and turns back a text already set for receivables.
    const QString de = receber ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
    const QString para = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    TrocarEmTodasAsLinhas(tela->Adiantamentos, de, para);
    // The person column differs by side as well: FORNECEDOR in DOCPAG is CLIENTE in DOCREC, both
    // in the join and in the filter.
    TrocarEmTodasAsLinhas(tela->Adiantamentos, receber ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"),
                          receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    TrocarEmTodasAsLinhas(tela->Previsoes, de, para);
    // The whole text is exchanged instead of renamed, because it names both sides at once.
    // Replacing DOCPAG by DOCREC would leave the advance and its counter-document in the same
    // table, and the kind of join differs too.
    tela->Baixas.setSql(receber ? tela->BaixaReceber : tela->BaixaPagar);
    if (tela->memOpcoes)
        tela->memOpcoes->setText(DescricaoDasOpcoes());
}

void AbrirListagemDeAdiantamentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeAdiantamentos(ui::mainWindow(), std::move(solicitante)));
}
