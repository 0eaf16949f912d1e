#include "PD/embalagem/RelEmbalagens.h"
#include "PD/LinhasDoRelatorio.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

QString tituloDaEmbalagem(TVarianteDaEmbalagem v)
{
    return v == TVarianteDaEmbalagem::Detalhado ? QStringLiteral("Consumo de embalagens por produto") : QString::fromUtf8("Relatório de embalagens resumido");
}

const char *const kCamposDaEmbalagem = "select r.Numref as numref, r.Ident as ident, r.Codref as codref from REF r where 1 = 0";

}

TEmbalagensVisualizacao::TEmbalagensVisualizacao(QWidget *dono, TVarianteDaEmbalagem variante, const TOpcoesDaEmbalagem &opcoes)
    : TVisualizacaoDeRelatorio(dono), variante_(variante), opcoes_(opcoes)
{
    const bool detalhado = variante == TVarianteDaEmbalagem::Detalhado;
    setObjectName(detalhado ? QStringLiteral("ConsumoEmbalagemPorProdutoVisualizacao") : QStringLiteral("RelatorioDeEmbalagensResumidoVisualizacao"));
    setWindowTitle(detalhado ? QString::fromUtf8("Consumo de embalagens por produto - Visualização")
                             : QString::fromUtf8("Relatório de Vendas de produtos acabados (Peso bruto/Peso Líquido)"));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setSql(ConsultaDosProdutosEmbalados(variante, opcoes.Cliente.has_value(), {}));
    Consultas << &Movimento;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    constexpr double largura = 720;
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 30));
    report::Memo &t = cab.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), tituloDaEmbalagem(variante));
    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(11);
    negrito.setBold(true);
    t.setFont(negrito);
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, largura, 16));
    dados.setDataset(QStringLiteral("Linhas"));
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, 16), QStringLiteral("[Linhas.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

const QStringList &TEmbalagensVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerEmbalagens(ModuloDados->Empresa, variante_, opcoes_, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

bool TEmbalagensVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Linhas"), Linhas()));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TEmbalagens::TEmbalagens(QWidget *dono, TVarianteDaEmbalagem variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    setObjectName(variante == TVarianteDaEmbalagem::Detalhado ? QStringLiteral("ConsumoEmbalagemPorProduto") : QStringLiteral("RelatorioDeEmbalagensResumido"));
    setWindowTitle(tituloDaEmbalagem(variante));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(kCamposDaEmbalagem));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *lp = new QGridLayout(periodo);
    edtDataini = modelos::CampoDeData(periodo, QStringLiteral("edtDataini"), 1950);
    edtDatafim = modelos::CampoDeData(periodo, QStringLiteral("edtDatafim"), 1950);
    // the current month of the server to start with
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDatafim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataini);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDatafim);
    lp->addWidget(de, 0, 0);
    lp->addWidget(edtDataini, 0, 1);
    lp->addWidget(ate, 0, 2);
    lp->addWidget(edtDatafim, 0, 3);
    edtCliente = new QLineEdit(periodo);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setMaxLength(9);
    cbxCliente = new QComboBox(periodo);
    cbxCliente->setObjectName(QStringLiteral("cbxCliente"));
    cbxCliente->addItem(QString());
    if (ModuloDados) {
        try {
            const db::Result r = ModuloDados->Empresa.session().execute(
                ModuloDados->Empresa,
                QStringLiteral("select c.Nomecad, c.Numcad from CADASTRO c where exists (select 1 from CLIENTE k where k.CLIENTE = c.NUMCAD) order by c.Nomecad"), {}, 0);
            for (const QVariantList &m : r.rows)
                cbxCliente->addItem(m.value(0).toString().trimmed(), m.value(1).toString().trimmed());
        } catch (const db::Error &) {
        }
    }
    connect(cbxCliente, &QComboBox::activated, this, [this](int k) { edtCliente->setText(cbxCliente->itemData(k).toString()); });
    auto *cliente = new QLabel(QStringLiteral("Cliente"), periodo);
    cliente->setBuddy(edtCliente);
    lp->addWidget(cliente, 1, 0);
    lp->addWidget(edtCliente, 1, 1);
    lp->addWidget(cbxCliente, 1, 2, 1, 2);
    if (grade)
        grade->addWidget(periodo, 4, 0);
    modelos::GuardarDatas(MemoriaLocal, {edtDatafim, edtDataini});
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    const QStringList nomes{QStringLiteral("r.Numref"), QStringLiteral("r.Ident"), QStringLiteral("r.Codref")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
}

TOpcoesDaEmbalagem TEmbalagens::Opcoes() const
{
    TOpcoesDaEmbalagem o{edtDataini->date(), edtDatafim->date(), std::nullopt};
    const QString codigo = edtCliente->text().trimmed();
    if (!codigo.isEmpty()) {
        bool ok = false;
        const qint64 n = codigo.toLongLong(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("O código do cliente deve ser um número."));
        o.Cliente = n;
    }
    return o;
}

void TEmbalagens::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TEmbalagens::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TEmbalagens::CriarTelaDeVisualizacao()
{
    ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    return new TEmbalagensVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TEmbalagens::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TEmbalagensVisualizacao *>(ObterTelaDeVisualizacao());
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    const TOpcoesDaEmbalagem o = Opcoes();
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDosProdutosEmbalados(variante_, o.Cliente.has_value(), condicao.texto));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    const auto por = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = q.params().find(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    por("DataIni", QDateTime(o.Inicio, QTime(0, 0)));
    por("DepoisDoFim", QDateTime(o.Fim.addDays(1), QTime(0, 0)));
    if (o.Cliente)
        por("Cliente", *o.Cliente);
    if (tela) {
        tela->Filtro = condicao.texto;
        tela->ValoresDoFiltro.clear();
        for (const db::Param &p : q.params())
            if (!condicao.texto.isEmpty())
                tela->ValoresDoFiltro.insert(p.name(), p.value());
    }
}

QString TEmbalagens::DescricaoDasOpcoes()
{
    const QString cliente = edtCliente->text().trimmed();
    return QString::fromUtf8("Período de %1 até %2").arg(edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")), edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")))
           + (cliente.isEmpty() ? QString() : QStringLiteral("\r\nCliente: ") + cliente);
}

void AbrirConsumoEmbalagemPorProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEmbalagens(ui::mainWindow(), TVarianteDaEmbalagem::Detalhado, std::move(solicitante)));
}

void AbrirRelatorioDeEmbalagensResumido(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEmbalagens(ui::mainWindow(), TVarianteDaEmbalagem::Resumido, std::move(solicitante)));
}

void RegistrarEmbalagens()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::immEmbalagemporprodutoDetalhado, [](const TPedidoDoMenu &p) { AbrirConsumoEmbalagemPorProduto(p.Solicitante()); }},
                            {itm::immEmbalagemporprodutoResumido, [](const TPedidoDoMenu &p) { AbrirRelatorioDeEmbalagensResumido(p.Solicitante()); }}});
}

}
